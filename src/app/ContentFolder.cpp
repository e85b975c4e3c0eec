/*
 * Picks the folders for content and item packs from the command line's choice, the program's
 * folder and a fallback. An explicit choice settles the matter in both searches, as a result or as
 * an error. The content search returns the first candidate that exists, while the pack search
 * returns its candidates in order without testing them.
 */
#include "app/ContentFolder.h"

#include <filesystem>

namespace app {

namespace {

// The error_code overload reports failure without throwing, so a missing or unreadable path simply
// counts as no folder.
bool isFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

}  // namespace

ContentFolder::Choice ContentFolder::find(const std::string& given, const std::string& programFolder,
                                          const std::string& sourceFolder) {
  namespace fs = std::filesystem;
  // A folder asked for by name is used or refused, never quietly swapped for another.
  if (!given.empty()) {
    if (isFolder(given)) return {given, {}};
    return {{}, "--content: \"" + given + "\" is not a folder"};
  }
  std::string looked;
  if (!programFolder.empty()) {
    // Folds the ".." in the text alone: "/opt/bin" gives "/opt/share/stickbox/content", which also
    // reads better in the error.
    const fs::path beside = (fs::path(programFolder) / kBesideProgram).lexically_normal();
    if (isFolder(beside)) return {beside.string(), {}};
    looked = "\"" + beside.string() + "\"";
  }
  if (!sourceFolder.empty()) {
    if (isFolder(sourceFolder)) return {sourceFolder, {}};
    looked += (looked.empty() ? "\"" : " or \"") + sourceFolder + "\"";
  }
  if (looked.empty()) return {{}, "no content folder: the program's own folder is unknown; give one with --content DIR"};
  return {{}, "no content folder in " + looked + " (is the game installed whole?); give one with --content DIR"};
}

ContentFolder::PackChoice ContentFolder::findPacks(const std::string& given, const std::string& programFolder,
                                                  const std::string& dataFolder) {
  namespace fs = std::filesystem;
  if (!given.empty()) {
    if (isFolder(given)) return {{given}, {}};
    return {{}, "--packs: \"" + given + "\" is not a folder"};
  }
  PackChoice c;
  if (!programFolder.empty()) c.folders.push_back((fs::path(programFolder) / kPacksBesideProgram).lexically_normal().string());
  if (!dataFolder.empty()) c.folders.push_back((fs::path(dataFolder) / "packs").string());
  return c;
}

}  // namespace app
