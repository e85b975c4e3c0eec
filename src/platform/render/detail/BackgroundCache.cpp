/*
 * Holds one target texture with the finished backdrop and the inputs it was drawn from. A caller
 * asks matches() first; on a miss it calls begin(), draws the quads and calls end(), and copy()
 * then puts the picture on the screen. The picture counts as valid only from end() until the next
 * begin() or drop().
 */
#include "platform/render/detail/BackgroundCache.h"

namespace sb::detail {

BackgroundCache::~BackgroundCache() { drop(); }

void BackgroundCache::drop() {
  // A texture of an older renderer died with it.
  if (texture_ && live_ && *live_ == generation_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  valid_ = false;
  quads_.clear();
}

bool BackgroundCache::matches(unsigned generation, std::uint64_t pictures, SDL_Color bg, int width, int height,
                              const std::vector<SpriteQuad>& quads) const {
  return valid_ && texture_ && generation == generation_ && pictures == pictures_ && width == width_ && height == height_ && bg.r == bg_.r &&
         bg.g == bg_.g && bg.b == bg_.b && quads == quads_;
}

bool BackgroundCache::begin(SDL_Renderer* r, const unsigned& liveGeneration, std::uint64_t pictures, SDL_Color bg, int width, int height,
                            std::vector<SpriteQuad> quads) {
  // Kept as a pointer, so the count must outlive this cache: drop() reads it to learn whether the
  // renderer owning the texture still exists.
  live_ = &liveGeneration;
  const unsigned generation = liveGeneration;
  if (generation != generation_) texture_ = nullptr;  // destroyed with the renderer it belonged to
  if (texture_ && (width != width_ || height != height_)) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  // Stays false until end(), so a build that fails or stops half way never matches.
  valid_ = false;
  generation_ = generation;
  if (!texture_) {
    texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  previousTarget_ = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, texture_) != 0) {
    SDL_SetRenderTarget(r, previousTarget_);
    return false;
  }
  pictures_ = pictures;
  width_ = width;
  height_ = height;
  bg_ = bg;
  quads_ = std::move(quads);
  return true;
}

void BackgroundCache::end(SDL_Renderer* r) {
  SDL_SetRenderTarget(r, previousTarget_);
  previousTarget_ = nullptr;
  valid_ = true;
  ++builds_;
}

void BackgroundCache::copy(SDL_Renderer* r) const { SDL_RenderCopy(r, texture_, nullptr, nullptr); }

}  // namespace sb::detail
