// The world as the main camera sees it, without the UI over it: a save's picture.
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Window.h"
#include "platform/render/detail/RendererImpl.h"
#include "platform/render/detail/WindowImpl.h"

namespace sb {

Image Renderer::captureWorld() {
  Impl& m = *impl_;
  Image out;
  Camera* cam = m.scene->mainCamera() ? m.scene->mainCamera()->get<Camera>() : nullptr;
  if (!m.window || !m.sprites || !cam) return out;
  const int width = m.window->pixelWidth(), height = m.window->pixelHeight();
  if (width <= 0 || height <= 0) return out;
  SDL_Renderer* r = m.window->impl().renderer;
  SDL_Texture* picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!picture) return out;
  SDL_Texture* was = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, picture);
  cam->setScreenSize(width, height);
  // Every sprite and line as the frame draws them, scenery included, each picture made whole
  // (the library waits for it outside a frame); no kept backdrop, no UI, no overlay.
  m.clear(detail::toSdl(cam->background));
  for (const Impl::Item& i : m.sorted()) {
    if (i.sprite) {
      Impl::SpriteQuad q;
      if (m.placeSprite(*i.sprite, *cam, width, height, q)) m.paintSprite(q, width, height);
    } else {
      m.drawLine(*i.line, *cam, width, height);
    }
  }
  // A run still queued belongs in this picture, not in whatever the target is next.
  m.flushBatch();
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, out.rgba.data(), width * 4) != 0) out = {};
  SDL_SetRenderTarget(r, was);
  SDL_DestroyTexture(picture);
  return out;
}

}  // namespace sb
