#include "save/SceneFile.h"

#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/core/JsonReader.h"
#include "save/SaveFormat.h"
#include "save/SceneRestore.h"
#include "save/Thumbnail.h"

namespace save {

bool readSceneFile(const std::string& path, SlotData& out, std::string& error) {
  out = {};
  nlohmann::json doc;
  if (!sb::readJsonFile(path, doc, error, saveJsonLimits())) return false;
  if (std::string bad = checkHeader(doc); !bad.empty()) return error = path + ": " + bad, false;
  if (const auto s = doc.find("slot"); s != doc.end() && s->is_object()) {
    if (const auto t = s->find("savedAt"); t != s->end() && t->is_number_integer()) out.savedAt = t->get<std::int64_t>();
    if (const auto t = s->find("thumbnail"); t != s->end()) readThumbnail(*t, out.thumbnail);
  }
  doc.erase("slot");
  out.scene = std::move(doc);
  return true;
}

std::string freshSceneFileName(const std::string& folder, std::int64_t savedAt) {
  namespace fs = std::filesystem;
  const std::time_t t = static_cast<std::time_t>(savedAt);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  return freshSceneFileName(folder, std::string("scene-") + stamp);
}

std::string freshSceneFileName(const std::string& folder, const std::string& base) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string name = base + kSceneFileExtension;
  // A dangling link counts as taken too: the export is never written through one.
  for (int n = 2; fs::exists(fs::path(folder) / name, ec) || fs::is_symlink(fs::path(folder) / name, ec); ++n)
    name = base + "-" + std::to_string(n) + kSceneFileExtension;
  return name;
}

std::string sceneFileBase(const std::string& typed, std::string& error) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t from = 0, to = typed.size();
  while (from < to && blank(typed[from])) ++from;
  while (to > from && blank(typed[to - 1])) --to;
  std::string base = typed.substr(from, to - from);
  const std::string ext = kSceneFileExtension;
  if (base.size() >= ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0)
    base.erase(base.size() - ext.size());
  while (!base.empty() && blank(base.back())) base.pop_back();
  if (base.empty()) return error = "the name is empty", std::string();
  if (base.size() > kMaxSceneNameBytes)
    return error = "the name is longer than " + std::to_string(kMaxSceneNameBytes) + " characters", std::string();
  const auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  if (!alnum(base.front())) return error = "the name must start with a letter or a digit", std::string();
  for (char c : base)
    if (!alnum(c) && c != ' ' && c != '-' && c != '_' && c != '.')
      return error = "the name may hold only letters, digits, spaces, '-', '_' and '.'", std::string();
  return base;
}

}  // namespace save

namespace save {
namespace {
std::string& openAsked() {
  static std::string path;
  return path;
}
}  // namespace

void requestOpen(std::string path) { openAsked() = std::move(path); }

std::string takeOpenRequest() { return std::exchange(openAsked(), std::string()); }

}  // namespace save
