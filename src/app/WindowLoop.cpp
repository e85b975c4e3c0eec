// The window's frame loop on the desktop: the game owns the loop and paces it itself.
// (WindowLoop.web.cpp is the browser's, where the page owns it.)
#include <cstdio>
#include <thread>

#include "app/EventPump.h"
#include "app/GameLoop.h"
#include "app/RunnerTarget.h"
#include "app/ScriptRunner.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/QuitRequest.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Window.h"

namespace app {

using Clock = std::chrono::steady_clock;

int GameLoop::runWindow(std::unique_ptr<GameLoop> game) {
  GameLoop& g = *game;
  if (g.window_->headless() || !EventPump::hasDisplay()) {
    sb::logError("no display could be opened; run with --headless --frames N instead");
    return 1;
  }
  sb::setQuitPoller({});  // the frame loop reads the window's events itself
  sb::SdlInput sdlInput(g.input_);
  EventPump events(*g.window_, sdlInput);
  // A script plays in the window as in a headless run, a command per frame, at the window's
  // own pace: what a player would see after doing the same (a benchmark's heap of ragdolls).
  RunnerTarget target(g.input_, *g.scenes_, g.setup_.outDir);
  ScriptRunner script(g.setup_.script, target);
  auto last = Clock::now();
  auto logged = last;
  bool scriptDone = false;
  while (events.pump() && !sb::quitRequested()) {
    const auto now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - last).count();
    last = now;
    script.beforeFrame();
    g.frame(seconds);
    if (sb::quitRequested()) break;
    if (g.setup_.fpsLog && !scriptDone && script.finished()) {
      scriptDone = true;  // a benchmark reads the figures from here on
      std::printf("script finished\n");
      std::fflush(stdout);
    }
    if (g.setup_.fpsLog && now - logged >= std::chrono::seconds(1)) {
      logged = now;
      g.logFigures();
    }
    // The game may ask for a frame rate (0: as fast as presenting allows). Without a display
    // that paces presenting a frame may come back at once, so never spin flat out either.
    const int fps = sb::Application::targetFrameRate();
    const auto least = fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                               : std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(1));
    std::this_thread::sleep_until(now + least);
  }
  return sb::quitExitCode();
}

}  // namespace app
