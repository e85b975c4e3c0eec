#include "platform/render/Window.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/core/FileAccess.h"
#include "platform/core/Log.h"
#include "platform/render/detail/WindowImpl.h"

namespace sb {
namespace {

Window* gInstance = nullptr;

// SDL's "dummy" driver opens windows that nobody can see, so it is treated as headless. The name
// is null while no video driver is running.
bool dummyDriver() {
  const char* d = SDL_GetCurrentVideoDriver();
  return d && std::strcmp(d, "dummy") == 0;
}

// The OpenGL driver's own name ("llvmpipe (LLVM 15.0.6, 256 bits)"), or "" for a renderer that
// is not OpenGL's. Its context is current once SDL made the renderer.
std::string glDriverName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

SDL_Renderer* makeRenderer(SDL_Window* window, RendererChoice choice) {
  const Uint32 software = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
  if (choice == RendererChoice::Software) return SDL_CreateRenderer(window, -1, software);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (r && choice == RendererChoice::Auto && glDrawnByProcessor(glDriverName(r))) {
    SDL_DestroyRenderer(r);
    r = nullptr;
  }
  return r ? r : SDL_CreateRenderer(window, -1, software);
}

}  // namespace

bool glDrawnByProcessor(const std::string& driver) {
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (driver.find(soft) != std::string::npos) return true;
  return false;
}

Window::Window(const WindowOptions& options) : impl_(std::make_unique<Impl>()) {
  assert(!gInstance && "one Window per program");
  assert(options.width > 0 && options.height > 0);
  Impl& m = *impl_;
  m.fullscreen = options.fullscreen;
  m.headlessW = options.width;
  m.headlessH = options.height;
#ifdef SDL_HINT_WINDOWS_DPI_AWARENESS
  // Windows would otherwise scale a blurry low-resolution window up on high-DPI screens.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    m.videoInited = true;
  } else {
    logWarning(std::string("SDL video could not start (") + SDL_GetError() + "); drawing headless");
  }
  // PNG support is needed for screenshots; SVG needs no set-up.
  IMG_Init(IMG_INIT_PNG);
  m.headless = options.headless || !m.videoInited || dummyDriver();

  if (!m.headless) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m.window = SDL_CreateWindow("stickbox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    if (m.window) {
      m.renderer = makeRenderer(m.window, options.renderer);
    }
    if (!m.renderer) {
      logWarning(std::string("no window could be opened (") + SDL_GetError() + "); drawing headless");
      if (m.window) SDL_DestroyWindow(m.window);
      m.window = nullptr;
      m.headless = true;
    }
  }
  if (m.headless) setHeadlessSize(options.width, options.height);
  gInstance = this;
}

Window::~Window() {
  Impl& m = *impl_;
  // The order matters: the frame texture belongs to the renderer, and the renderer draws into the
  // surface or window, so each goes before what it depends on. SDL itself is shut down last.
  if (m.target) SDL_DestroyTexture(m.target);
  if (m.renderer) SDL_DestroyRenderer(m.renderer);
  if (m.surface) SDL_FreeSurface(m.surface);
  if (m.window) SDL_DestroyWindow(m.window);
  IMG_Quit();
  if (m.videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  gInstance = nullptr;
}

Window* Window::instance() { return gInstance; }

bool Window::headless() const { return impl_->headless; }

std::string Window::rendererName() const {
  SDL_RendererInfo info{};
  if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return "none";
  const std::string driver = glDriverName(impl_->renderer);
  return driver.empty() ? std::string(info.name) : std::string(info.name) + " (" + driver + ")";
}

int Window::pixelWidth() const {
  int w = 0, h = 0;
  impl_->drawableSize(w, h);
  return w;
}

int Window::pixelHeight() const {
  int w = 0, h = 0;
  impl_->drawableSize(w, h);
  return h;
}

float Window::pixelsPerPoint() const {
  // Without a window there is no scaling between points and pixels.
  if (!impl_->window) return 1;
  int pw = 0, ph = 0, lw = 0, lh = 0;
  impl_->drawableSize(pw, ph);
  SDL_GetWindowSize(impl_->window, &lw, &lh);
  // A window 1280 points wide with 2560 pixels gives 2. A width of zero gives 1 instead of a
  // division by zero.
  return lw > 0 ? static_cast<float>(pw) / static_cast<float>(lw) : 1.0f;
}

void Window::setHeadlessSize(int width, int height) {
  Impl& m = *impl_;
  assert(width > 0 && height > 0);
  if (!m.headless) return;
  // The same size keeps the renderer, its textures and the last picture.
  if (m.surface && m.surface->w == width && m.surface->h == height) return;
  // The new surface and renderer are made before the old ones are let go, so a failure leaves the
  // old picture usable.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  // Out of memory for a picture this size is a programmer's choice of size; keep the old one.
  assert(renderer && "headless picture could not be made");
  if (!renderer) {
    if (surface) SDL_FreeSurface(surface);
    return;
  }
  // Textures belong to a renderer; the sprite library re-makes them when the renderer changes.
  if (m.renderer) SDL_DestroyRenderer(m.renderer);
  // Freed only after the renderer that drew into it.
  if (m.surface) SDL_FreeSurface(m.surface);
  m.surface = surface;
  m.renderer = renderer;
  m.headlessW = width;
  m.headlessH = height;
  // The new surface has not been drawn on, so capture() has nothing to give until the next
  // endFrame.
  m.hasFrame = false;
  // Tells the sprite library that its textures went with the old renderer.
  ++m.generation;
}

void Window::setFullscreen(bool on) {
  Impl& m = *impl_;
  // On failure the old setting is kept, so fullscreen() goes on telling the real state. Without a
  // window only the setting is recorded.
  if (m.window && SDL_SetWindowFullscreen(m.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    logWarning(std::string("fullscreen could not be switched (") + SDL_GetError() + ")");
    return;
  }
  m.fullscreen = on;
}

bool Window::fullscreen() const { return impl_->fullscreen; }

bool Window::hasFrame() const { return impl_->hasFrame; }

Image Window::capture() const {
  // A frame left to be painted beside a physics step is the last one drawn: painted first.
  if (impl_->paintPending) {
    const std::function<void()> paint = std::move(impl_->paintPending);
    impl_->paintPending = nullptr;
    paint();
  }
  const Impl& m = *impl_;
  Image out;
  if (!m.hasFrame) return out;
  if (m.headless) {
    out.width = m.surface->w;
    out.height = m.surface->h;
  } else {
    out.width = m.targetW;
    out.height = m.targetH;
    SDL_SetRenderTarget(m.renderer, m.target);
  }
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  const int ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, out.rgba.data(), out.width * 4);
  if (!m.headless) SDL_SetRenderTarget(m.renderer, nullptr);
  if (ok != 0) {
    logWarning(std::string("the frame could not be read back (") + SDL_GetError() + ")");
    return {};
  }
  return out;
}

bool Window::saveScreenshot(const std::string& pngPath) const {
  if (!impl_->hasFrame) {
    logWarning("no screenshot written to \"" + pngPath + "\": nothing has been drawn yet");
    return false;
  }
  Image frame = capture();
  if (frame.rgba.empty()) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height, 32,
                                                      frame.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return false;
  // Encoded in memory and written through the game's file opening, so a FIFO at the path is
  // refused rather than waited on.
  std::string png;
  SDL_RWops* rw = SDL_AllocRW();
  bool ok = rw != nullptr;
  if (rw) {
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
      return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t n) -> size_t {
      static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * n);
      return n;
    };
    rw->close = [](SDL_RWops* self) -> int {
      SDL_FreeRW(self);
      return 0;
    };
    ok = IMG_SavePNG_RW(s, rw, 1) == 0;
  }
  SDL_FreeSurface(s);
  std::string error = ok ? std::string() : std::string(IMG_GetError());
  if (ok) ok = writeWholeFile(pngPath, png, error);
  if (!ok) logWarning("screenshot \"" + pngPath + "\" could not be written: " + error);
  return ok;
}

// ---- Impl -----------------------------------------------------------------------------------

void Window::Impl::drawableSize(int& width, int& height) const {
  if (headless) {
    width = headlessW;
    height = headlessH;
    return;
  }
  SDL_GetRendererOutputSize(renderer, &width, &height);
  // Neither side falls below 1, so the frame texture is not asked for with an empty size and
  // callers can divide by the result.
  width = std::max(width, 1);
  height = std::max(height, 1);
}

void Window::Impl::beginFrame(int& width, int& height) {
  if (headless) {
    width = headlessW;
    height = headlessH;
    return;
  }
  // While a texture is the render target SDL reports that texture's size as the output size, so
  // the target is cleared before measuring the window.
  SDL_SetRenderTarget(renderer, nullptr);
  drawableSize(width, height);
  // Remade only when the window's size has changed, or when the last attempt failed. The renderer
  // stays the same, so sprite textures remain valid and the generation is not raised.
  if (!target || targetW != width || targetH != height) {
    if (target) SDL_DestroyTexture(target);
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    targetW = width;
    targetH = height;
    if (!target) logWarning(std::string("no frame texture (") + SDL_GetError() + "); screenshots are off");
  }
  // Without a frame texture, drawing goes straight to the window: the game is still seen, but its
  // frames cannot be read back.
  if (target) SDL_SetRenderTarget(renderer, target);
}

void Window::Impl::endFrame() {
  if (!headless) {
    if (target) {
      // The target has to be the window again before the copy, or the texture would be copied onto
      // itself.
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_RenderCopy(renderer, target, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    // Only a frame kept in the texture can be captured after it has been presented.
    hasFrame = target != nullptr;
    return;
  }
  // Headless there is nothing to present; the picture already belongs to the surface's renderer,
  // where capture() reads it.
  hasFrame = true;
}

}  // namespace sb
