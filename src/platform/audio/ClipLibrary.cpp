#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/audio/Recipe.h"
#include "platform/audio/Synth.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"

namespace sb {

namespace fs = std::filesystem;

namespace {

ClipLibrary::Rendered render(const std::string& name, std::string_view jsonText, const std::string& source) {
  // cpuSeconds is the time elapsed on this clock over parsing and synthesis; reading the file is
  // not included, and a failed recipe leaves it at 0.
  const auto began = std::chrono::steady_clock::now();
  ClipLibrary::Rendered out;
  out.name = name;
  nlohmann::json json;
  std::string error;
  // The 14 is the length of the phrase searched for, so the two must change together.
  if (!readJson(source, jsonText, json, error)) {
    // Sound recipes have always said "not valid JSON"; modders' notes and tests search for it.
    if (auto at = error.find("malformed JSON"); at != std::string::npos) error.replace(at, 14, "not valid JSON");
    out.error = error + "; clip \"" + name + "\" skipped";
    return out;
  }
  auto recipe = parseRecipe(json, error);
  if (!recipe) {
    out.error = source + ": " + error + "; clip \"" + name + "\" skipped";
    return out;
  }
  out.clip = renderRecipe(*recipe);
  out.cpuSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return out;
}

ClipLibrary::Rendered renderFile(const std::string& path) {
  // The clip takes the file name without folder or extension: "sfx/laser.json" becomes "laser".
  const std::string name = fs::path(path).stem().string();
  std::string text, error;
  if (!readBoundedFile(path, JsonLimits{}.maxBytes, text, error)) {
    ClipLibrary::Rendered out;
    out.name = name;
    out.error = error + "; the sound recipe's clip is skipped";
    return out;
  }
  return render(name, text, path);
}

}  // namespace

std::vector<ClipLibrary::Rendered> ClipLibrary::renderFolder(const std::string& folder, std::string& folderError) {
  std::error_code ec;
  // A content folder without sounds plays silent, as one without sprites draws boxes; a
  // folder that is there and cannot be read is a fault of the content.
  if (!fs::exists(folder, ec)) {
    logWarning("sound recipes: no folder " + folder + "; the game plays no sounds");
    return {};
  }
  std::vector<fs::path> files;
  // The error_code forms report failure without throwing. A failed step ends the loop, so `ec` is
  // tested again afterwards to tell a broken listing from a finished one.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec) {
    folderError = "sound recipes: cannot read the folder " + folder + " (" + ec.message() + "); no sounds";
    return {};
  }
  // Directory order is unspecified; sorting gives the same load and message order on every run.
  std::sort(files.begin(), files.end());
  std::vector<Rendered> out;
  for (const fs::path& f : files) out.push_back(renderFile(f.string()));
  return out;
}

// An unreadable folder gives one error and no summary line. Otherwise each bad recipe is logged
// and passed over, and the rest still load.
int ClipLibrary::adopt(std::vector<Rendered> rendered, const std::string& folderError, std::vector<std::string>* loaded) {
  if (!folderError.empty()) {
    logContentError(folderError);
    return 0;
  }
  int count = 0;
  double seconds = 0, cpu = 0;
  for (Rendered& r : rendered) {
    if (!r.clip) {
      logContentError(r.error);
      continue;
    }
    ++count;
    // The length is read before the samples are moved into the map below.
    seconds += r.clip->seconds();
    cpu += r.cpuSeconds;
    if (loaded) loaded->push_back(r.name);
    add(r.name, std::move(*r.clip));
  }
  synthSeconds_ += cpu;
  // Start-up cost is worth seeing.
  char line[160];
  std::snprintf(line, sizeof line, "sounds: %d clips, %.1f s of sound, synthesised in %.0f ms", count, seconds, cpu * 1000);
  logInfo(line);
  return count;
}

int ClipLibrary::loadFolder(const std::string& folder, std::vector<std::string>* loaded) {
  std::string folderError;
  std::vector<Rendered> rendered = renderFolder(folder, folderError);
  return adopt(std::move(rendered), folderError, loaded);
}

bool ClipLibrary::loadFile(const std::string& path) {
  Rendered r = renderFile(path);
  if (!r.clip) {
    logContentError(r.error);
    return false;
  }
  synthSeconds_ += r.cpuSeconds;
  add(r.name, std::move(*r.clip));
  return true;
}

bool ClipLibrary::loadRecipe(const std::string& name, std::string_view jsonText, const std::string& source) {
  Rendered r = render(name, jsonText, source);
  if (!r.clip) {
    logContentError(r.error);
    return false;
  }
  synthSeconds_ += r.cpuSeconds;
  add(name, std::move(*r.clip));
  return true;
}

// Replacing a clip assigns into the existing map entry, so a pointer from find() stays valid but
// then sees the new samples.
void ClipLibrary::add(const std::string& name, PcmClip clip) { clips_[name] = std::move(clip); }

// The map's transparent comparison looks up a string_view without building a std::string.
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
