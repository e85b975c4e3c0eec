// The window's frame loop in the browser: the page owns the loop, so the game runs one frame
// per animation frame and the browser paces it (a frame-rate wish of the game's has nothing to
// add there). The loop's state lives as long as the page does.
#include <emscripten.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/EventPump.h"
#include "app/GameLoop.h"
#include "app/StateDump.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Window.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

struct PageLoop {
  PageLoop(std::unique_ptr<GameLoop> g, sb::Input& input, sb::Window& window)
      : game(std::move(g)), sdlInput(input), events(window, sdlInput) {}
  std::unique_ptr<GameLoop> game;
  sb::SdlInput sdlInput;
  EventPump events;
  Clock::time_point last = Clock::now();
  std::function<std::string()> dump;  // the running scene as the runner's dump
};

PageLoop* gPage = nullptr;

}  // namespace

/// The running scene as the headless runner's dump: the page's tests
/// read it (Module.ccall) to see what the game did with their taps and drags.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stickbox_dump() {
  static std::string text;
  text = gPage ? gPage->dump() : std::string("{}");
  return text.c_str();
}

int GameLoop::runWindow(std::unique_ptr<GameLoop> game) {
  GameLoop& g = *game;
  // Everything the page's frames need is on the heap: main returns to the browser after this,
  // and its stack (the caller's locals) is gone.
  auto* page = new PageLoop(std::move(game), g.input_, *g.window_);
  page->dump = [&g] {
    const sb::Scene* scene = g.scenes_ ? g.scenes_->activeScene() : nullptr;
    if (!scene) return std::string("{}");
    return StateDump::of(*scene).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  gPage = page;
  // The window was made at the game's default size; the page's canvas fills the screen, so
  // take the canvas's size now as a resize of the browser would.
  EM_ASM(window.dispatchEvent(new Event('resize')));
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* p = static_cast<PageLoop*>(arg);
        if (!p->events.pump()) {
          emscripten_cancel_main_loop();
          return;
        }
        const auto now = Clock::now();
        const float seconds = std::chrono::duration<float>(now - p->last).count();
        p->last = now;
        p->game->frame(seconds);
      },
      page, 0, 0);
  return 0;
}

}  // namespace app
