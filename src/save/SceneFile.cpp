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
  const std::string base = std::string("scene-") + stamp;
  std::error_code ec;
  std::string name = base + kSceneFileExtension;
  for (int n = 2; fs::exists(fs::path(folder) / name, ec) || fs::is_symlink(fs::path(folder) / name, ec); ++n)
    name = base + "-" + std::to_string(n) + kSceneFileExtension;
  return name;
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
