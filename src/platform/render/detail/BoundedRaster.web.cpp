// The page cannot start a program to draw in, and its packs are only those it was built with
// (a browser player cannot add one), so their sprites are drawn in place as the game's own are.
// The desktop's bounds guard against packs a player brings; these come with the game.
#include <SDL2/SDL_image.h>

#include "platform/render/detail/BoundedRaster.h"

namespace sb::detail {

SDL_Surface* rasteriseBounded(const std::string& svg, int bucket, const RasterBounds&, std::string& error, double* spent) {
  if (spent) *spent = 0;
  SDL_Surface* surface = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))) {
    surface = IMG_LoadSizedSVG_RW(rw, bucket, bucket);
    SDL_RWclose(rw);
  }
  if (!surface) error = SDL_GetError();
  return surface;
}

}  // namespace sb::detail
