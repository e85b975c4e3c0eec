#include "platform/services/Settings.h"

#include <SDL.h>

#include <cassert>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonReader.h"
#include "platform/core/JsonWriter.h"
#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

namespace sb {
namespace {

// Built by appending: GCC 12 at -O3 takes "'" + std::string(s) for an overlapping copy (-Wrestrict).
std::string inQuotes(std::string_view s) {
  std::string out = "'";
  out += s;
  out += '\'';
  return out;
}

// Reads an integer that fits in an int; anything else (text, fractions, booleans, huge values)
// is left to the caller to report.
bool readInt(const nlohmann::json& v, int& out) {
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  return false;
}

}  // namespace

Settings::Settings(std::string path) : path_(std::move(path)) {
  if (path_.empty()) {
    logWarning("settings have no file to live in; changes last until the game quits");
    return;
  }
  load();
}

void Settings::load() {
  const std::string where = "settings file " + inQuotes(path_);
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) {
    if (ec) logWarning(where + " could not be looked up (" + ec.message() + "); using defaults");
    return;  // no file: first start, defaults, nothing to say
  }
  if (std::filesystem::is_directory(path_, ec)) {
    logWarning(where + " is a folder, not a file; using defaults");
    return;
  }
  // A settings file holds a handful of integers; anything far larger or deeper is damage.
  const JsonLimits limits{1u << 20, 16};
  std::string text, error;
  if (!readBoundedFile(path_, limits.maxBytes, text, error)) {
    logWarning("settings file " + error + "; using defaults");
    return;
  }
  nlohmann::json doc;
  if (!readJson("", text, doc, error, limits)) {
    logWarning(where + " is not valid JSON (" + error.substr(2) + "); using defaults");
    return;
  }
  if (!doc.is_object()) {
    logWarning(where + " holds a JSON " + doc.type_name() +
               " where an object of integer settings belongs; using defaults");
    return;
  }
  for (const auto& [key, value] : doc.items()) {
    int v = 0;
    if (readInt(value, v)) {
      values_[key] = v;
    } else {
      logWarning(where + ": setting " + inQuotes(key) + " is " + describeJson(value) +
                 ", not a whole number that fits an int; it is ignored and its default is used");
    }
  }
}

int Settings::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

int Settings::getInt(std::string_view key, int fallback, int lo, int hi) const {
  assert(lo <= hi && fallback >= lo && fallback <= hi && "the default lies in its own range");
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (it->second >= lo && it->second <= hi) return it->second;
  if (warnedRange_.insert(std::string(key)).second)
    logWarning("settings file " + inQuotes(path_) + ": setting " + inQuotes(key) + " is " +
               std::to_string(it->second) + ", outside " + std::to_string(lo) + " to " + std::to_string(hi) +
               "; its default " + std::to_string(fallback) + " is used");
  return fallback;
}

bool Settings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::setInt(std::string_view key, int value) {
  assert(!key.empty() && "settings keys are never empty");
  values_[std::string(key)] = value;
  if (!path_.empty()) save();
}

bool Settings::save() const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  std::string error;
  if (writeFileAtomically(path_, jsonText(doc, 2) + "\n", error)) return true;
  logError("could not save settings to " + inQuotes(path_) + ": " + error +
           "; the previous file is kept and the change lasts until the game quits");
  return false;
}

std::string Settings::defaultPath(std::string_view dataDir) {
  if (!dataDir.empty()) return (std::filesystem::path(dataDir) / "settings.json").string();
  char* pref = SDL_GetPrefPath("stickbox", "stickbox");
  if (pref == nullptr) {
    logWarning(std::string("no preference folder for settings (") + SDL_GetError() + ")");
    return {};
  }
  std::string path = std::string(pref) + "settings.json";  // SDL ends the folder with a separator
  SDL_free(pref);
  return path;
}

}  // namespace sb
