#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace sb {

/// Integer settings by key, kept in one JSON object file. Every change is written at once and
/// atomically (temporary file in the same folder, flushed to disk, renamed over the old one), so
/// a crash or a full disk never leaves a half-written file behind. A missing file means
/// defaults; a damaged one means defaults plus a warning. Used from the game thread only.
class Settings {
 public:
  /// Loads the settings stored at `path`; an empty path keeps them in memory only.
  explicit Settings(std::string path);

  /// The stored value for `key`, or `fallback` when none is stored.
  int getInt(std::string_view key, int fallback) const;
  /// The stored value for `key` when it lies in [lo, hi]; otherwise `fallback`, with one warning
  /// per key (only a damaged or hand-edited file holds such a value).
  int getInt(std::string_view key, int fallback, int lo, int hi) const;
  /// Stores `value` for `key` and writes the file; a failed write is logged and keeps the old file.
  void setInt(std::string_view key, int value);
  /// Whether a value is stored for `key`.
  bool hasKey(std::string_view key) const;
  /// The file these settings live in (empty when kept in memory only).
  const std::string& path() const { return path_; }

  /// The settings file to use: `<dataDir>/settings.json`, or the user's preference folder when
  /// `dataDir` is empty; empty when no preference folder can be had.
  static std::string defaultPath(std::string_view dataDir);

 private:
  void load();
  bool save() const;

  std::string path_;
  std::map<std::string, int, std::less<>> values_;
  mutable std::set<std::string, std::less<>> warnedRange_;
};

}  // namespace sb
