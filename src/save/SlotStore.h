#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Image.h"

namespace save {

/// A slot as the panel lists it.
struct SlotInfo {
  std::string name;
  /// When it was written, in seconds since 1970 (UTC); 0 when unknown (the slot is still saved).
  std::int64_t savedAt = 0;
  /// Its picture; empty when it had none.
  sb::Image thumbnail;
  /// Set when the file cannot be loaded: what is wrong with it (naming the file), and the same
  /// in a word or two for the slot's row ("cut short", "too large").
  std::string problem;
  std::string reason;
};

/// A slot read back: the scene document (for restoreScene), its picture and time.
struct SlotData {
  nlohmann::json scene;
  sb::Image thumbnail;
  std::int64_t savedAt = 0;
};

/// The save slots: one file `<name>.json` per slot in one folder (the data folder's "saves").
/// A slot file is a scene document with a "slot" part added (time and thumbnail) and written
/// first, after the format and version, so a listing reads only the file's start; it is
/// written with the settings' atomic write, so a crash at any moment leaves the previous save readable.
/// Slot names are names, not paths: 1 to 40 letters, digits, '-' or '_'. Every method touches
/// only the files, so a worker thread may write while the game thread reads; two writers of the
/// same slot at once are the caller's mistake.
class SlotStore {
 public:
  /// The slot the game writes by itself and the menu continues from.
  static constexpr const char* kAutosave = "autosave";

  /// Slots in `folder` (made when the first slot is written).
  explicit SlotStore(std::string folder);
  /// `<folder of the settings file>/saves`; "" when the settings live in memory only.
  static std::string defaultFolder();

  const std::string& folder() const { return folder_; }
  static bool validName(std::string_view slot);
  /// The file of a slot (the slot name must be valid).
  std::string pathOf(std::string_view slot) const;

  /// The text of a slot file: the scene document plus its time and picture (a picture larger
  /// than a thumbnail is shrunk first). Pure: the save writer makes it on its thread.
  static std::string slotText(const nlohmann::json& scene, const sb::Image& thumbnail, std::int64_t savedAt);
  /// Writes a slot; false with the reason in `error` (the previous file is then kept).
  bool write(std::string_view slot, const nlohmann::json& scene, const sb::Image& thumbnail, std::string& error) const;
  /// Writes text made by slotText.
  bool writeText(std::string_view slot, std::string_view text, std::string& error) const;
  /// Every slot in the folder, newest first; a damaged file is listed with its problem. Reads
  /// only what peek reads of each, so it may run on a worker thread while the game plays.
  std::vector<SlotInfo> list() const;
  /// What a listing shows of one slot, from the few kilobytes at the start of its file (what it
  /// is, its time and picture) and its last byte; a save written before its header came first
  /// is stepped through to its end instead. A file over kMaxSaveBytes is refused unread. The
  /// scene itself is checked only when the slot is read.
  SlotInfo peek(std::string_view slot) const;
  /// Reads one slot; false with what was wrong (missing, truncated, not a scene save, another
  /// version) in `error`.
  bool read(std::string_view slot, SlotData& out, std::string& error) const;
  /// Whether a slot file exists.
  bool exists(std::string_view slot) const;

  /// Now, in seconds since 1970 (UTC).
  static std::int64_t now();

 private:
  std::string folder_;
};

}  // namespace save
