#pragma once
// The renderer's state, for this module's drawing code only.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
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

  /// A line's pieces as they land on the screen.
  struct LineQuad {
    Vec2 p[4];
    SDL_Color c[4];
  };
  /// One thing of the world in drawing order: a sprite's quad, or a line's pieces.
  struct WorldPiece {
    SpriteQuad sprite;
    std::size_t lineFirst = 0, lineCount = 0;
    bool line = false;
  };
  /// Everything a frame paints, worked out from the scene at the frame's draw phase. It holds
  /// no pointer into the scene, so the game may go on changing the scene (and physics may step
  /// it) before it is painted.
  struct Prepared {
    int width = 0, height = 0;
    SDL_Color bg{0, 0, 0, 255};
    bool world = false;                 // a main camera saw the world
    std::vector<SpriteQuad> scenery;    // the kept backdrop's sprites
    std::vector<WorldPiece> pieces;     // the rest of the world, back to front
    std::vector<LineQuad> lineQuads;
    std::vector<SpriteQuad> under, over;  // the UI kept with the backdrop, and drawn over the world
    std::string overlay;
    std::unordered_set<std::string> names;  // the sprite names the quads' views point into

    std::string_view keep(std::string_view name) { return name.empty() ? name : *names.emplace(name).first; }
  };

  explicit Impl(Scene& s) : scene(&s), layers(&builtinLayers) {}

  std::vector<Item> sorted() const;
  /// Works out the frame (the world and the UI, once) into `out`.
  void prepare(Scene& scene, int width, int height, Prepared& out);
  /// Paints a prepared frame and shows it.
  void paint(Prepared& frame);
  /// Paints the frame prepared but not painted yet, if there is one.
  void paintPending();
  /// How long a frame that need not be whole waits for pictures being rasterised.
  static constexpr std::chrono::milliseconds kPictureBudget{10};
  /// Where a sprite lands and with which texture; false when it has no sprite, is off screen
  /// or its picture is still being rasterised (a frame that need not be whole).
  bool placeSprite(const SpriteRenderer& s, const Camera& cam, int width, int height, SpriteQuad& q);
  void paintSprite(const SpriteQuad& q, int width, int height);
  /// Draws the run of sprites collected so far; anything drawn another way calls it first.
  void flushBatch();
  /// The picture runs may be filled into directly (the headless frame), or nullptr.
  SDL_Surface* spanFrame() const;
  /// Fills the screen with the background colour.
  void clear(SDL_Color bg);
  /// Clears and draws the first `count` items (the scenery's sprites) and the UI pictures
  /// that go under the world (nothing in it touches them), through the kept pictures while they
  /// still show them.
  void drawBackground(const std::vector<SpriteQuad>& scenery, SDL_Color bg, int width, int height,
                      const std::vector<SpriteQuad>& under);
  /// Whether anything of the line reached the screen.
  bool drawLine(const LineDrawer& l, const Camera& cam, int width, int height);
  /// The line's pieces that reach the screen, appended to `out`; whether there was any.
  static bool lineQuads(const LineDrawer& l, const Camera& cam, int width, int height, std::vector<LineQuad>& out);
  /// Where a line may draw on screen; none for a line of fewer than two points.
  static std::optional<detail::Box> lineBox(const LineDrawer& l, const Camera& cam);
  /// Canvases' images and labels in drawing order, as quads to paint over the world
  /// (UiPainter.cpp).
  void collectUi(Scene& scene, int width, int height, std::vector<SpriteQuad>& out);
  /// The overlay text over everything (UiPainter.cpp).
  void drawOverlay(const std::string& text, int width, int height);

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
  bool spanFill = true;  // runs into the headless frame filled by detail/SpanFill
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
  /// Painting waits for the next physics step (which runs beside it on a worker) instead of
  /// happening at the draw phase.
  bool paintBesideStep = false;
  Prepared pending;
  bool hasPending = false;
  Prepared spare;  // the last painted frame, its vectors kept for the next one
};

}  // namespace sb
