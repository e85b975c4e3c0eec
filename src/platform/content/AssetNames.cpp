/*
 * Collects sprite and sound names by scanning two subfolders, and records for each whether the
 * listing succeeded, so that a missing folder is not mistaken for an empty one.
 */
#include "platform/content/AssetNames.h"

#include <filesystem>

namespace sb {

namespace fs = std::filesystem;

namespace {

bool listStems(const fs::path& folder, const char* extension, std::set<std::string, std::less<>>& out) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == extension) out.insert(it->path().stem().string());
  // A listing that breaks off returns false, though names found before that stay in out.
  return !ec;
}

}  // namespace

AssetNames AssetNames::scan(const std::string& contentDir) {
  AssetNames names;
  names.checkSprites = listStems(fs::path(contentDir) / "sprites", ".svg", names.sprites);
  names.checkClips = listStems(fs::path(contentDir) / "sounds", ".json", names.clips);
  return names;
}

}  // namespace sb
