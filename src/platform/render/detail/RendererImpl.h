#pragma once
// The renderer's state, for this module's drawing code only.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/DrawLayers.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/detail/BackgroundCache.h"
#include "platform/render/detail/Paint.h"
#include "platform/render/detail/SpriteBatch.h"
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
  /// Where a sprite lands and with which texture; false when it has no sprite, is off screen
  /// or its picture is still being rasterised (a frame that need not be whole).
  bool placeSprite(const SpriteRenderer& s, const Camera& cam, int width, int height, SpriteQuad& q);
  void paintSprite(const SpriteQuad& q, int width, int height);
  /// Draws the run of sprites collected so far; anything drawn another way calls it first.
  void flushBatch();
  /// Fills the screen with the background colour.
  void clear(SDL_Color bg);
  /// Clears and draws the first `count` items (the scenery's sprites) and the UI pictures
  /// that go under the world (nothing in it touches them), through the kept pictures while they
  /// still show them.
  void drawBackground(const std::vector<Item>& items, std::size_t count, const Camera* cam, SDL_Color bg, int width,
                      int height, const std::vector<SpriteQuad>& under);
  /// Whether anything of the line reached the screen.
  bool drawLine(const LineDrawer& l, const Camera& cam, int width, int height);
  /// Where a line may draw on screen; none for a line of fewer than two points.
  static std::optional<detail::Box> lineBox(const LineDrawer& l, const Camera& cam);
  /// Canvases' images and labels in drawing order, as quads to paint over the world
  /// (UiPainter.cpp).
  void collectUi(Scene& scene, int width, int height, std::vector<SpriteQuad>& out);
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
  detail::SpriteBatch batch;  // sprites from shared pages, drawn in runs
  bool batchSprites = true;
  detail::BackgroundCache background;
  detail::BackgroundCache front;  // the backdrop with the UI nothing in the world touches
  bool cacheBackground = true;
  int drawn = 0;
  int uiOverWorld = 0;  // UI pictures drawn over the world last frame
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
