#pragma once
// SDL's side of Window, shared by the drawing code of this module only; never include this
// from outside platform/render.
#include <SDL2/SDL.h>

#include <functional>

#include "platform/render/Window.h"

namespace sb {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;   // headless: the picture the software renderer draws into
  SDL_Texture* target = nullptr;    // windowed: the frame, kept so it can be read back
  int targetW = 0, targetH = 0;
  int headlessW = 0, headlessH = 0;
  bool headless = false;
  bool fullscreen = false;
  bool hasFrame = false;
  bool videoInited = false;
  /// Counts renderer changes: textures made for an older renderer are gone.
  unsigned generation = 0;
  /// Paints a frame that was worked out but left to be painted beside the next physics step,
  /// so that reading the picture back always gets the last frame drawn.
  std::function<void()> paintPending;
  const void* pendingOwner = nullptr;  // the renderer whose frame that is

  /// Makes the frame target match the drawable size and draws into it; returns its size.
  void beginFrame(int& width, int& height);
  /// Shows the frame (windowed) and marks it as the last drawn one.
  void endFrame();
  void drawableSize(int& width, int& height) const;
};

}  // namespace sb
