#pragma once
// The renderer's state, for this module's drawing code only.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/DrawLayers.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/detail/BackgroundCache.h"
#include "platform/render/detail/Paint.h"
#include "platform/render/detail/TextCache.h"

namespace sb {

class Camera;

struct Renderer::Impl {
  struct Item {
    int layer;
    int order;
    std::uint64_t serial;
    const SpriteRenderer* sprite;
    const LineDrawer* line;
  };

  using SpriteQuad = detail::SpriteQuad;

  explicit Impl(Scene& s) : scene(&s), layers(&builtinLayers) {}

  std::vector<Item> sorted() const;
  /// The world and the UI, once.
  void drawPass(Scene& scene, int width, int height);
  /// How long a frame that need not be whole waits for pictures being rasterised.
  static constexpr std::chrono::milliseconds kPictureBudget{10};
  /// Each returns whether anything of it reached the screen.
  bool drawSprite(const SpriteRenderer& s, const Camera& cam, int width, int height);
  /// Where a sprite lands and with which texture; false when it has no sprite or is off screen.
  bool placeSprite(const SpriteRenderer& s, const Camera& cam, int width, int height, SpriteQuad& q);
  void paintSprite(const SpriteQuad& q, int width, int height);
  /// Fills the screen with the background colour.
  void clear(SDL_Color bg);
  /// Clears and draws the back layer's sprites at the head of `items` (through the kept
  /// picture when it still shows them); returns how many items that took.
  std::size_t drawBackground(const std::vector<Item>& items, const Camera& cam, SDL_Color bg, int width, int height);
  bool drawLine(const LineDrawer& l, const Camera& cam, int width, int height);
  /// Canvases, their images and labels, over the world (UiPainter.cpp).
  void drawUi(Scene& scene, int width, int height);
  /// The overlay text over everything (UiPainter.cpp).
  void drawOverlay(int width, int height);

  Scene* scene;
  Window* window = nullptr;
  SpriteLibrary* sprites = nullptr;
  DrawLayers builtinLayers;
  const DrawLayers* layers;
  std::vector<const SpriteRenderer*> spriteList;
  std::vector<const LineDrawer*> lineList;
  detail::TextCache text;
  detail::BackgroundCache background;
  bool cacheBackground = true;
  int drawn = 0;
  Renderer::DrawMode mode = Renderer::DrawMode::EveryFrame;
  bool drawRequested = false;
  bool clipToScreen = true;
  bool unblendedOpaque = true;
  bool waitForPictures = true;
  detail::ScreenClip screen(int width, int height) const { return {width, height, clipToScreen, unblendedOpaque}; }
  std::string overlay;
  std::uint64_t framesDrawn = 0;
};

}  // namespace sb
