#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/ComponentTypes.h"
#include "app/ContentCheck.h"
#include "app/GameLoop.h"
#include "app/Script.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/Settings.h"
#include "platform/services/SettingsStore.h"

#ifndef STICKBOX_CONTENT_DIR
#define STICKBOX_CONTENT_DIR "content"
#endif

namespace app {

namespace {

int badInput(const std::string& message) {
  std::fprintf(stderr, "stickbox: %s\n", message.c_str());
  return 2;
}

}  // namespace

int App::run(const Options& o) {
  if (o.mode == Options::Mode::Help) {
    std::cout << CommandLine::usage();
    return 0;
  }
  registerAllComponents();
  const std::string content = o.contentDir.empty() ? std::string(STICKBOX_CONTENT_DIR) : o.contentDir;
  std::error_code ec;
  if (!std::filesystem::is_directory(content, ec)) return badInput("--content: \"" + content + "\" is not a folder");
  if (o.mode == Options::Mode::CheckContent) return ContentCheck::run(content, std::cout);

  if (!o.dataDir.empty()) {
    std::filesystem::create_directories(o.dataDir, ec);
    if (!std::filesystem::is_directory(o.dataDir, ec))
      return badInput("--data-dir: \"" + o.dataDir + "\" is not a folder and cannot be made");
  }

  if (!o.outDir.empty()) {
    std::filesystem::create_directories(o.outDir, ec);
    if (!std::filesystem::is_directory(o.outDir, ec))
      return badInput("--out: \"" + o.outDir + "\" is not a folder and cannot be made");
  }

  GameLoop::Setup setup;
  setup.contentDir = content;
  setup.headless = o.mode == Options::Mode::Headless;
  setup.started = started_;
  setup.outDir = o.outDir;
  setup.drawEveryFrame = o.drawEveryFrame;
  if (setup.headless) {
    // The runner must never need a display or a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!o.script.empty()) {
      std::string error;
      if (!Script::load(o.script, setup.script, error)) return badInput(error);
    }
  }
  // Headless runs repeat exactly: the same seed unless one is given.
  if (o.seed) sb::Random::seed(*o.seed);
  else if (setup.headless) sb::Random::seed(0);
  else sb::Random::seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  sb::useSettingsFile(sb::Settings::defaultPath(o.dataDir));

  GameLoop loop(std::move(setup));
  if (!loop.open()) return 1;
  if (o.mode == Options::Mode::Window) return loop.runWindow();
  return loop.runHeadless(o.frames, o.screenshot, o.dump);
}

}  // namespace app
