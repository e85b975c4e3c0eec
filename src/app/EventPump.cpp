#include "app/EventPump.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/input/SdlInput.h"
#include "platform/render/Window.h"

namespace app {

void EventPump::updateSize() {
  const int pw = window_.pixelWidth(), ph = window_.pixelHeight();
  const float ppp = window_.pixelsPerPoint() > 0 ? window_.pixelsPerPoint() : 1.0f;
  // Passes the size in points and in pixels: 2000 pixels at 2 per point are 1000 points.
  input_.setWindowSize(static_cast<int>(static_cast<float>(pw) / ppp), static_cast<int>(static_cast<float>(ph) / ppp),
                       pw, ph);
  sized_ = true;
}

bool EventPump::hasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

bool EventPump::quitWaiting() {
  SDL_PumpEvents();
  SDL_Event e;
  return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

bool EventPump::pump() {
  if (!sized_) updateSize();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      open = false;
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      // Updated before the event is fed, so later events are scaled for the new size.
      updateSize();
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      window_.toggleFullscreen();
      updateSize();
    }
    input_.feed(&e);
  }
  return open;
}

}  // namespace app
