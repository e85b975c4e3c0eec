#pragma once
// The first layer's sprites over the background colour, kept as one screen-sized picture.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/detail/Paint.h"


namespace sb::detail {

/// A sandbox's backdrop is a few dozen large translucent sprites that stand still; blending
/// them every frame is most of a frame in the software renderer. Drawn once into a picture and
/// copied opaque while nothing about them changes (the camera, the zoom, the screen size, the
/// background colour, any of their places, pictures or tints), the screen gets the very same
/// pixels for the price of one copy. Anything that changes them simply draws a new picture.
class BackgroundCache {
 public:
  BackgroundCache() = default;
  ~BackgroundCache();
  BackgroundCache(const BackgroundCache&) = delete;
  BackgroundCache& operator=(const BackgroundCache&) = delete;

  /// Whether the picture kept shows exactly this backdrop on a renderer of this generation.
  /// `pictures` counts the sprite textures ever made: a texture freed and another made at the
  /// same address must not pass for the old one.
  bool matches(unsigned generation, std::uint64_t pictures, SDL_Color bg, int width, int height,
               const std::vector<SpriteQuad>& quads) const;
  /// Points `r` at a fresh picture for this backdrop, to be drawn and then closed with end();
  /// false when no picture can be made (the caller draws straight to the screen).
  /// `liveGeneration` is the window's renderer count, read again when the picture is freed.
  bool begin(SDL_Renderer* r, const unsigned& liveGeneration, std::uint64_t pictures, SDL_Color bg, int width, int height, std::vector<SpriteQuad> quads);
  /// Points `r` back where it drew before begin().
  void end(SDL_Renderer* r);
  /// Copies the picture over the whole screen, as it is (no blending).
  void copy(SDL_Renderer* r) const;
  /// Forgets the picture (the next frame draws a new one).
  void drop();
  /// How many pictures were drawn, so a picture made from this one knows when it changed.
  std::uint64_t builds() const { return builds_; }

 private:
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* previousTarget_ = nullptr;
  unsigned generation_ = 0;
  const unsigned* live_ = nullptr;
  std::uint64_t pictures_ = 0;
  int width_ = 0, height_ = 0;
  SDL_Color bg_{};
  std::vector<SpriteQuad> quads_;
  bool valid_ = false;
  std::uint64_t builds_ = 0;
};

}  // namespace sb::detail
