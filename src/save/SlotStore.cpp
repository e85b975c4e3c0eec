#include "save/SlotStore.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/core/JsonReader.h"
#include "platform/core/JsonWriter.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/SettingsStore.h"
#include "save/SaveFormat.h"
#include "save/SceneFile.h"
#include "save/SceneRestore.h"
#include "save/SlotHeader.h"
#include "save/Thumbnail.h"

namespace save {
namespace {
namespace fs = std::filesystem;
constexpr std::size_t kMaxNameLength = 40;
constexpr std::string_view kExtension = ".json";
// A header and the largest picture (160 x 90 in base64, some 58 KB), with room to spare.
constexpr std::size_t kHeaderBytes = 96u << 10;

// Up to `bytes` from the start of a file; false when it cannot be read.
bool readStart(const std::string& path, std::size_t bytes, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.resize(bytes);
  in.read(out.data(), static_cast<std::streamsize>(bytes));
  out.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

// The last character of a file that is not blank, or 0.
char lastCharacter(const std::string& path, std::uintmax_t size) {
  std::ifstream in(path, std::ios::binary);
  const std::uintmax_t tail = std::min<std::uintmax_t>(size, 64);
  if (!in || !in.seekg(static_cast<std::streamoff>(size - tail))) return 0;
  std::string end(static_cast<std::size_t>(tail), '\0');
  in.read(end.data(), static_cast<std::streamsize>(tail));
  end.resize(static_cast<std::size_t>(in.gcount()));
  const std::size_t last = end.find_last_not_of(" \t\r\n");
  return last == std::string::npos ? 0 : end[last];
}
}  // namespace

SlotStore::SlotStore(std::string folder) : folder_(std::move(folder)) {}

std::string SlotStore::defaultFolder() {
  const std::string& settings = sb::storedSettings().path();
  if (settings.empty()) return {};
  return (fs::path(settings).parent_path() / "saves").string();
}

// Spelled-out ranges keep the answer independent of the locale. With no dot or slash allowed, a
// name such as "../x" is refused and cannot lead out of the folder. 40 characters pass, 41 do not.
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
  assert(scene.is_object());
  nlohmann::json slot = {{"savedAt", savedAt}};
  // A full frame handed in is shrunk here, so a slot never holds a picture it cannot read back.
  if (thumbnail.width > kThumbnailWidth || thumbnail.height > kThumbnailHeight)
    writeThumbnail(makeThumbnail(thumbnail), slot["thumbnail"]);
  else if (thumbnail.width > 0)
    writeThumbnail(thumbnail, slot["thumbnail"]);
  // What a listing shows comes first, so it reads a few kilobytes of a save of any size; the
  // document itself would write its members in name order, the slot's last.
  std::string text = "{";
  for (const char* key : {"format", "version"})
    if (const auto it = scene.find(key); it != scene.end()) text += sb::jsonText(key) + ":" + sb::jsonText(*it) + ",";
  text += "\"slot\":" + sb::jsonText(slot);
  for (const auto& [key, value] : scene.items())
    if (key != "format" && key != "version" && key != "slot") text += "," + sb::jsonText(key) + ":" + sb::jsonText(value);
  return text + "}\n";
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

// Tells only that a regular file is there; read may still refuse it. The error code overload
// reports a file system error as false where the other would throw.
bool SlotStore::exists(std::string_view slot) const {
  std::error_code ec;
  return validName(slot) && !folder_.empty() && fs::is_regular_file(pathOf(slot), ec);
}

bool SlotStore::read(std::string_view slot, SlotData& out, std::string& error) const {
  out = {};
  if (!validName(slot)) return error = "'" + std::string(slot) + "' is not a slot name", false;
  if (folder_.empty()) return error = "there is no folder saves are kept in", false;
  return readSceneFile(pathOf(slot), out, error);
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
    out.push_back(peek(name));
  }
  std::sort(out.begin(), out.end(), [](const SlotInfo& a, const SlotInfo& b) {
    return a.savedAt != b.savedAt ? a.savedAt > b.savedAt : a.name < b.name;
  });
  return out;
}

SlotInfo SlotStore::peek(std::string_view slot) const {
  SlotInfo info;
  info.name = std::string(slot);
  auto refuse = [&](std::string reason, std::string problem) {
    info.reason = reason;
    info.problem = std::move(problem);
    return std::move(info);
  };
  if (!validName(slot) || folder_.empty()) return refuse("unreadable", "'" + info.name + "' is not a slot here");
  const std::string path = pathOf(slot);
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return refuse("unreadable", path + ": cannot be read");
  if (size > kMaxSaveBytes)
    return refuse("too large", path + ": " + std::to_string(size) + " bytes, more than the " +
                                   std::to_string(kMaxSaveBytes) + " a save may hold");
  std::string text, error;
  if (!readStart(path, kHeaderBytes, text)) return refuse("unreadable", path + ": cannot be read");
  SlotHeader header;
  bool ok = scanSlotHeader(text, path, header, error);
  if (ok && !header.complete && header.cutShort && text.size() < size) {
    // Written before the header came first: the time and picture are at the end.
    ok = sb::readBoundedFile(path, kMaxSaveBytes, text, error) && scanSlotHeader(text, path, header, error);
  }
  if (!ok) return refuse("garbled", error);
  const bool whole = !header.cutShort && (!header.complete || lastCharacter(path, size) == '}');
  if (!whole) return refuse("cut short", path + ": syntax error: the file ends inside the save (cut short)");
  nlohmann::json probe = {{"items", nlohmann::json::array()}};
  if (!header.format.is_null()) probe["format"] = header.format;
  if (!header.version.is_null()) probe["version"] = header.version;
  if (std::string bad = checkHeader(probe); !bad.empty()) {
    // Short enough for the slot's row: what it is, or which version it is.
    std::string reason = "not a save";
    if (header.format == kFormatName)
      reason = header.version.is_number_integer() ? "version " + header.version.dump() : "no version";
    info.reason = std::move(reason);
    info.problem = path + ": " + bad;
    return info;
  }
  if (header.slot.is_object()) {
    if (const auto t = header.slot.find("savedAt"); t != header.slot.end() && t->is_number_integer())
      info.savedAt = std::max<std::int64_t>(0, t->get<std::int64_t>());
    if (const auto t = header.slot.find("thumbnail"); t != header.slot.end()) readThumbnail(*t, info.thumbnail);
  }
  return info;
}

}  // namespace save
