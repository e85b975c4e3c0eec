#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/services/Image.h"

namespace sb {

class Component;
class DrawLayers;
class LineDrawer;
class SpriteLibrary;
class SpriteRenderer;
class Window;

/// Draws a scene each frame: clears with the main camera's background, tells that camera the
/// screen size, draws every active sprite renderer and line drawer back to front (draw layer
/// index, then order within the layer, then creation, sprites and lines sorted together), then
/// the UI canvases, and shows the frame. A scene draws once its set-up has added one
/// (Scene::addSystem<Renderer>()) and use() has given it a window; a scene without one keeps no
/// drawing lists at all.
class Renderer : public SceneSystem {
 public:
  static constexpr FramePlace kPlace = FramePlace::Screen;
  /// A renderer for `scene`, taking in the drawables already enabled there.
  explicit Renderer(Scene& scene);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws into `window` with `sprites` and `layers`; each must outlive this renderer's drawing.
  void use(Window& window, SpriteLibrary& sprites, const DrawLayers& layers);
  /// The window drawn into (nullptr before use()).
  Window* window() const;
  /// The sprites drawn with (nullptr before use()).
  SpriteLibrary* sprites() const;
  /// The layers in use (the built-in Background, Default, ui until use() gives others).
  const DrawLayers& layers() const;
  /// When frames are drawn: every frame (a window the player looks at), or only the frames asked
  /// for with requestDraw() (headless runs and tests, where nobody looks between screenshots).
  enum class DrawMode { EveryFrame, OnRequest };
  void setDrawMode(DrawMode mode);
  DrawMode drawMode() const;
  /// In OnRequest mode, draws this frame's picture at the next draw phase (once).
  void requestDraw();
  /// Frames drawn since the renderer was made (a frame skipped in OnRequest mode is not counted).
  std::uint64_t framesDrawn() const;

  /// Sprites, lines and UI pictures reach SDL cut down to the screen (on by default: the
  /// software renderer pays for a whole quad, seen or not). Off only to compare pictures.
  void setClipToScreen(bool on);
  /// The sprites of the layers behind "Default" are kept as one picture, drawn again only when
  /// the camera, the screen, the background colour or one of them changes (on by default). Off
  /// only to compare pictures.
  void setCacheBackground(bool on);
  /// Pictures without see-through pixels, and fills, drawn with opaque colours are copied
  /// without blending (on by default: the same pixels for less work). Off only to compare.
  void setUnblendedOpaque(bool on);
  /// Whether a frame waits for every picture it shows (on by default, so every saved picture
  /// is whole). Pictures are rasterised on worker threads either way; off (the game's window),
  /// a frame waits at most a few milliseconds for them and draws a sprite whose picture is not
  /// made yet in another size already made, or leaves it out until it is ready.
  void setWaitForPictures(bool on);
  /// Small sprites drawn from shared pages, each run of them one after another from one page
  /// drawn in one call (on, the default); off draws every sprite with a call of its own (the
  /// same pixels; tests and benchmarks compare the two).
  void setBatchSprites(bool on);
  /// Geometry calls that drew runs of sprites, and the sprites they drew, since made.
  long spriteBatchCalls() const;
  long spritesBatched() const;
  /// Under the software renderer, runs drawn into the frame are filled by our own span filler
  /// (on, the default) rather than SDL's per-pixel one: the same pixels, compared by tests and
  /// `bench_frame --sdl-fill`. Runs filled that way, since made.
  void setSpanFill(bool on);
  long runsSpanFilled() const;
  /// Lines of text drawn over everything at the top centre on a dark panel (the
  /// frame-time overlay); empty draws nothing.
  void setOverlay(std::string text);
  /// Labels' font file (DejaVu Sans by default); a missing one is said once and labels go blank.
  void setFontPath(const std::string& path);

  /// Gives the main camera the screen size before input turns pointer pixels into world points.
  void beginFrame(Scene& scene) override;
  /// Works out one frame (in OnRequest mode only when one was asked for) and paints and shows
  /// it, at once or, with setPaintBesideStep, beside the next physics step.
  void draw(Scene& scene) override;
  /// Whether a frame waits to be painted beside the coming physics step.
  bool hasBesideWork() const override;
  /// Paints the waiting frame. It reads only what the draw phase worked out, never the scene,
  /// so physics may step the scene meanwhile on a worker.
  void besideStep(Scene& scene) override;
  /// Off (the default), a frame is painted at its draw phase. On, the draw phase only works out
  /// what to paint and the painting waits for the next frame's first physics step, to run
  /// beside it (or for the next draw phase, or for anyone reading the window's picture back):
  /// the same pictures, each shown a step later. The first frame drawn is painted at once.
  void setPaintBesideStep(bool on);

  /// Sprite renderers and line drawers sign on and off here as they are enabled and disabled.
  void add(SpriteRenderer* s);
  /// Takes a sprite renderer off the drawing list.
  void remove(SpriteRenderer* s);
  /// Puts a line drawer on the drawing list.
  void add(LineDrawer* l);
  /// Takes a line drawer off the drawing list.
  void remove(LineDrawer* l);

  /// The world as the main camera sees it now, at the window's size, without the UI: drawn
  /// afresh off screen, every picture whole (a save's picture). Empty without a window or camera.
  Image captureWorld();

  /// The world drawables in the order they are drawn (back to front) as of now.
  std::vector<const Component*> drawOrder() const;
  /// World drawables that reached the screen in the last frame (off-screen ones are skipped).
  int drawnLastFrame() const;
  /// UI pictures the last frame drew over the world one by one; the others were copied with
  /// the kept backdrop picture (all of them when the backdrop is not kept).
  int uiOverWorldLastFrame() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace sb
