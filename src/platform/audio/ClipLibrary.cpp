#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/Recipe.h"
#include "platform/audio/Synth.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"

namespace sb {

namespace fs = std::filesystem;

int ClipLibrary::loadFolder(const std::string& folder, std::vector<std::string>* loaded) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec) {
    logError("sound recipes: cannot read the folder " + folder + " (" + ec.message() + "); no sounds");
    return 0;
  }
  std::sort(files.begin(), files.end());
  int count = 0;
  double seconds = 0;
  const double cpuBefore = synthSeconds_;
  for (const fs::path& f : files) {
    if (!loadFile(f.string())) continue;
    ++count;
    seconds += find(f.stem().string())->seconds();
    if (loaded) loaded->push_back(f.stem().string());
  }
  // Start-up cost is worth seeing: every clip is made here, before the first frame.
  char line[160];
  std::snprintf(line, sizeof line, "sounds: %d clips, %.1f s of sound, synthesised in %.0f ms", count, seconds,
                (synthSeconds_ - cpuBefore) * 1000);
  logInfo(line);
  return count;
}

bool ClipLibrary::loadFile(const std::string& path) {
  std::string text, error;
  if (!readBoundedFile(path, JsonLimits{}.maxBytes, text, error)) {
    logError(error + "; the sound recipe's clip is skipped");
    return false;
  }
  return loadRecipe(fs::path(path).stem().string(), text, path);
}

bool ClipLibrary::loadRecipe(const std::string& name, std::string_view jsonText, const std::string& source) {
  auto began = std::chrono::steady_clock::now();
  nlohmann::json json;
  std::string error;
  if (!readJson(source, jsonText, json, error)) {
    // Sound recipes have always said "not valid JSON"; modders' notes and tests search for it.
    if (auto at = error.find("malformed JSON"); at != std::string::npos) error.replace(at, 14, "not valid JSON");
    logError(error + "; clip \"" + name + "\" skipped");
    return false;
  }
  auto recipe = parseRecipe(json, error);
  if (!recipe) {
    logError(source + ": " + error + "; clip \"" + name + "\" skipped");
    return false;
  }
  add(name, renderRecipe(*recipe));
  synthSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return true;
}

void ClipLibrary::add(const std::string& name, PcmClip clip) { clips_[name] = std::move(clip); }

const PcmClip* ClipLibrary::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace sb
