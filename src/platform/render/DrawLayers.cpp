#include "platform/render/DrawLayers.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"

namespace sb {

DrawLayers::DrawLayers() : DrawLayers(std::vector<std::string>{"Background", "Default", "ui"}) {}

DrawLayers::DrawLayers(std::vector<std::string> names) {
  for (std::string& n : names) {
    if (index_.find(n) != index_.end()) {
      logContentError("draw layer \"" + n + "\" is listed twice; the first place counts");
      continue;
    }
    // The index counts names kept so far, so repeats leave no gap: A, A, B gives A 0 and B 1. The
    // map copies the name before the next line moves it away.
    index_.emplace(n, static_cast<int>(names_.size()));
    names_.push_back(std::move(n));
  }
  if (index_.find("Default") == index_.end()) {
    index_.emplace("Default", static_cast<int>(names_.size()));
    names_.push_back("Default");
  }
  default_ = index_.find("Default")->second;
}

DrawLayers DrawLayers::load(const std::string& path) {
  nlohmann::json j;
  std::string error;
  if (!readJsonFile(path, j, error)) {
    // A content folder without the file draws on the three standard layers; a file that is
    // there and broken is a fault of the content.
    std::error_code ec;
    // With an error code this does not throw; a check that fails counts as missing and only warns.
    const bool missing = !std::filesystem::exists(path, ec);
    const std::string line = "draw layers: " + error + "; using Background, Default, ui";
    if (missing) logWarning(line);
    else logContentError(line);
    return DrawLayers();
  }
  std::vector<std::string> names;
  bool ok = j.is_array() && !j.empty();
  if (ok)
    for (const auto& v : j) {
      // One bad entry rejects the whole list, including the names already gathered.
      if (!v.is_string() || v.get<std::string>().empty()) {
        ok = false;
        break;
      }
      names.push_back(v.get<std::string>());
    }
  if (!ok) {
    logContentError("draw layers: \"" + path +
               "\" must be a JSON array of layer names, back to front; using Background, Default, ui");
    return DrawLayers();
  }
  return DrawLayers(std::move(names));
}

int DrawLayers::index(std::string_view name) const {
  auto it = index_.find(name);
  if (it != index_.end()) return it->second;
  if (warned_.find(name) == warned_.end()) {
    // Remembered in a mutable set, so this const lookup warns once per name, not every frame.
    warned_.emplace(name);
    logWarning("unknown draw layer \"" + std::string(name) + "\"; drawing it on Default");
  }
  return default_;
}

}  // namespace sb
