#include "save/SlotStore.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/core/JsonReader.h"
#include "platform/core/JsonWriter.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/SettingsStore.h"
#include "save/SaveFormat.h"
#include "save/SceneRestore.h"
#include "save/Thumbnail.h"

namespace save {
namespace {
namespace fs = std::filesystem;
constexpr std::size_t kMaxNameLength = 40;
constexpr std::string_view kExtension = ".json";
}  // namespace

SlotStore::SlotStore(std::string folder) : folder_(std::move(folder)) {}

std::string SlotStore::defaultFolder() {
  const std::string& settings = sb::storedSettings().path();
  if (settings.empty()) return {};
  return (fs::path(settings).parent_path() / "saves").string();
}

bool SlotStore::validName(std::string_view slot) {
  if (slot.empty() || slot.size() > kMaxNameLength) return false;
  return std::all_of(slot.begin(), slot.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::string SlotStore::pathOf(std::string_view slot) const {
  return (fs::path(folder_) / (std::string(slot) + std::string(kExtension))).string();
}

std::int64_t SlotStore::now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string SlotStore::slotText(const nlohmann::json& scene, const sb::Image& thumbnail, std::int64_t savedAt) {
  nlohmann::json doc = scene;
  nlohmann::json slot = {{"savedAt", savedAt}};
  // A full frame handed in is shrunk here, so a slot never holds a picture it cannot read back.
  if (thumbnail.width > kThumbnailWidth || thumbnail.height > kThumbnailHeight)
    writeThumbnail(makeThumbnail(thumbnail), slot["thumbnail"]);
  else if (thumbnail.width > 0)
    writeThumbnail(thumbnail, slot["thumbnail"]);
  doc["slot"] = std::move(slot);
  return sb::jsonText(doc) + "\n";
}

bool SlotStore::writeText(std::string_view slot, std::string_view text, std::string& error) const {
  if (!validName(slot)) return error = "'" + std::string(slot) + "' is not a slot name", false;
  if (folder_.empty()) return error = "there is no folder to keep saves in", false;
  return sb::writeFileAtomically(pathOf(slot), text, error);
}

bool SlotStore::write(std::string_view slot, const nlohmann::json& scene, const sb::Image& thumbnail,
                      std::string& error) const {
  return writeText(slot, slotText(scene, thumbnail, now()), error);
}

bool SlotStore::exists(std::string_view slot) const {
  std::error_code ec;
  return validName(slot) && !folder_.empty() && fs::is_regular_file(pathOf(slot), ec);
}

bool SlotStore::read(std::string_view slot, SlotData& out, std::string& error) const {
  out = {};
  if (!validName(slot)) return error = "'" + std::string(slot) + "' is not a slot name", false;
  if (folder_.empty()) return error = "there is no folder saves are kept in", false;
  nlohmann::json doc;
  if (!sb::readJsonFile(pathOf(slot), doc, error, saveJsonLimits())) return false;
  if (std::string bad = checkHeader(doc); !bad.empty()) return error = pathOf(slot) + ": " + bad, false;
  if (const auto s = doc.find("slot"); s != doc.end() && s->is_object()) {
    if (const auto t = s->find("savedAt"); t != s->end() && t->is_number_integer()) out.savedAt = t->get<std::int64_t>();
    if (const auto t = s->find("thumbnail"); t != s->end()) readThumbnail(*t, out.thumbnail);
  }
  doc.erase("slot");
  out.scene = std::move(doc);
  return true;
}

std::vector<SlotInfo> SlotStore::list() const {
  std::vector<SlotInfo> out;
  std::error_code ec;
  if (folder_.empty() || !fs::is_directory(folder_, ec)) return out;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const fs::path& p = entry.path();
    if (p.extension() != kExtension || !entry.is_regular_file(ec)) continue;
    const std::string name = p.stem().string();
    if (!validName(name)) continue;
    SlotInfo info;
    info.name = name;
    SlotData data;
    if (read(name, data, info.problem)) {
      info.savedAt = data.savedAt;
      info.thumbnail = std::move(data.thumbnail);
    }
    out.push_back(std::move(info));
  }
  std::sort(out.begin(), out.end(), [](const SlotInfo& a, const SlotInfo& b) {
    return a.savedAt != b.savedAt ? a.savedAt > b.savedAt : a.name < b.name;
  });
  return out;
}

}  // namespace save
