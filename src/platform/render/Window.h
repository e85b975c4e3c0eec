#pragma once
#include <memory>
#include <string>

#include "platform/services/Image.h"

namespace sb {

/// Which of SDL's renderers draws a window (headless drawing is always the software one).
enum class RendererChoice {
  Auto,         ///< the one that is faster on this machine (see Window)
  Accelerated,  ///< the graphics card's (OpenGL, Direct3D, Metal), else software
  Software,     ///< SDL's software renderer, the picture copied to the window
};

/// Whether an OpenGL driver, by the name it gives itself, draws on the processor (Mesa's
/// llvmpipe, softpipe, swrast): there SDL's software renderer draws the game's sprites faster,
/// so `RendererChoice::Auto` takes it instead.
bool glDrawnByProcessor(const std::string& driver);

/// How the program's window opens.
struct WindowOptions {
  int width = 1280;   ///< logical width (points); headless: pixels
  int height = 720;   ///< logical height (points); headless: pixels
  bool fullscreen = false;
  RendererChoice renderer = RendererChoice::Auto;
  /// Draw into an off-screen picture only. Also chosen by itself under SDL's dummy video driver.
  bool headless = false;
};

/// The program's one window and what it draws into. With a display it is a resizable,
/// high-DPI SDL window whose frames are drawn into an off-screen target texture and then shown,
/// so the last frame can always be read back; headless (tests, the runner, SDL_VIDEODRIVER=dummy)
/// it is a software renderer drawing into a plain picture in memory. Game thread only; while it
/// lives, instance() returns it.
class Window {
 public:
  /// Opens the window; when no display can be had it falls back to headless and says why.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// The live window, or nullptr.
  static Window* instance();

  /// True when drawing goes to memory only.
  bool headless() const;
  /// The renderer drawing the window, as SDL names it ("opengl", "software", ...), with the
  /// graphics driver's own name after it where there is one ("opengl (llvmpipe ...)").
  std::string rendererName() const;
  /// Size of the drawing surface in pixels (the drawable size on high-DPI screens).
  int pixelWidth() const;
  /// Height of the drawing surface in pixels.
  int pixelHeight() const;
  /// Pixels per window point (2 on a typical high-DPI screen): scales mouse positions to pixels.
  float pixelsPerPoint() const;
  /// Resizes a headless window's picture (a windowed one follows the user's resizing).
  void setHeadlessSize(int width, int height);

  /// Desktop fullscreen on or off (remembered, without effect, when headless).
  void setFullscreen(bool on);
  /// Whether desktop fullscreen is on.
  bool fullscreen() const;
  /// Switches between desktop fullscreen and a window.
  void toggleFullscreen() { setFullscreen(!fullscreen()); }

  /// True once a frame has been drawn and shown.
  bool hasFrame() const;
  /// The last drawn frame as RGBA; empty (0 x 0) before the first frame.
  Image capture() const;
  /// Writes the last drawn frame as a PNG file; false (with a message) when there is no frame
  /// yet or the file cannot be written.
  bool saveScreenshot(const std::string& pngPath) const;

  /// SDL's side of the window, for the drawing code of this module (see detail/WindowImpl.h).
  struct Impl;
  /// SDL's side (this module only).
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace sb
