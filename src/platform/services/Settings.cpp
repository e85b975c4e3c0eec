#include "platform/services/Settings.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"

namespace sb {
namespace {

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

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

bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// After the rename the new directory entry itself must reach the disk too, or a power cut can
// bring the old file back. Failing here is not worth a message: the data is already in place.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
  const std::string text = doc.dump(2) + "\n";

  const std::filesystem::path target(path_);
  const std::string temp = path_ + ".tmp";
  auto fail = [&](std::string_view step) {
    logError("could not save settings to " + inQuotes(path_) + ": " + std::string(step) + " " +
             inQuotes(temp) + " failed (" + std::strerror(errno) +
             "); the previous file is kept and the change lasts until the game quits");
    return false;
  };

  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("creating");
  if (!writeAll(fd, text) || ::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
    return fail("writing");
  }
  if (::close(fd) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("closing");
  }
  if (::rename(temp.c_str(), path_.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("renaming");
  }
  syncFolder(target.parent_path());
  return true;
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
