#pragma once
// A headless run of the game in this process, with its files in a temporary folder, on a
// content folder that shares the shipped templates, sprites, sounds and layers but lists only
// the scenes a test names.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "common/Dump.h"
#include "common/TempDir.h"

namespace sbtest {

/// A file of the shipped content folder ("scenes/demo.json", "scripts/sandbox_rope.txt").
inline std::filesystem::path shipped(const std::string& relative) {
  return std::filesystem::path(STICKBOX_CONTENT_DIR) / relative;
}

/// Makes a content folder at `root`: the shipped templates, sprites, sounds and layers, and a
/// scene list of `scenes` (scene files anywhere) in this order, the first being the one a run
/// starts in. Returns the folder.
inline std::string makeContent(const std::filesystem::path& root, const std::vector<std::filesystem::path>& scenes) {
  namespace fs = std::filesystem;
  fs::create_directories(root / "scenes");
  for (const char* part : {"sprites", "sounds", "templates", "layers.json"}) fs::create_symlink(shipped(part), root / part);
  nlohmann::json list = nlohmann::json::array();
  for (const fs::path& scene : scenes) {
    fs::create_symlink(fs::absolute(scene), root / "scenes" / scene.filename());
    list.push_back(scene.filename().string());
  }
  std::ofstream(root / "scenes" / "scenes.json") << nlohmann::json{{"scenes", list}}.dump();
  return root.string();
}

/// One headless run: settings in data/, the script's screenshots and dumps in out/, the dump
/// after the last frame in state.json, all in `dir`. Set `options` further before run().
class HeadlessRun {
 public:
  /// A run of `frames` frames in the shipped content, or in a folder with only `scenes`.
  explicit HeadlessRun(int frames, const std::vector<std::filesystem::path>& scenes = {}) {
    options.mode = app::Options::Mode::Headless;
    options.frames = frames;
    options.dataDir = dir.file("data");
    options.outDir = dir.file("out");
    options.dump = dir.file("state.json");
    if (!scenes.empty()) options.contentDir = makeContent(dir.file("content"), scenes);
  }

  /// Plays this script text.
  void script(const std::string& text) { options.script = dir.write("run.txt", text); }
  /// Plays a script file.
  void scriptFile(const std::filesystem::path& file) { options.script = file.string(); }
  /// Runs the game; returns its exit code.
  int run() { return app::App(std::chrono::steady_clock::now()).run(options); }

  /// Where the script's output file of this name went.
  std::string out(const std::string& name) const { return (std::filesystem::path(options.outDir) / name).string(); }
  /// The dump after the last frame.
  nlohmann::json dump() const { return readDump(options.dump); }
  /// A dump the script wrote.
  nlohmann::json dump(const std::string& name) const { return readDump(out(name)); }

  TempDir dir;
  app::Options options;
};

}  // namespace sbtest
