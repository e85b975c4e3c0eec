// The UI part of a frame: every laid-out canvas object's image, then its label, in the UI
// system's draw order, to be painted over the world.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Window.h"
#include "platform/render/detail/Paint.h"
#include "platform/render/detail/RendererImpl.h"
#include "platform/render/detail/SpriteLibraryImpl.h"
#include "platform/render/detail/WindowImpl.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace sb {
namespace {

// The largest rect of the texture's shape that fits in r, centred.
Rect fitted(const Rect& r, SDL_Texture* tex) {
  int tw = 0, th = 0;
  if (!tex || SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return r;
  const float scale = std::min(r.w / static_cast<float>(tw), r.h / static_cast<float>(th));
  const float w = static_cast<float>(tw) * scale, h = static_cast<float>(th) * scale;
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

void corners(const Rect& r, Vec2 (&p)[4]) {
  p[0] = {r.x, r.y};
  p[1] = {r.x + r.w, r.y};
  p[2] = {r.x + r.w, r.y + r.h};
  p[3] = {r.x, r.y + r.h};
}

}  // namespace

void Renderer::Impl::collectUi(Scene& s, int width, int height, std::vector<SpriteQuad>& out) {
  // Only a scene with a UI system has canvases laid out; making one here, while the scene walks
  // its systems, is not allowed.
  UiSystem* ui = s.findSystem<UiSystem>();
  if (!ui) return;
  ui->layout();
  for (const UiNode& n : ui->nodes()) {
    Vec2 p[4];
    corners(n.screen, p);
    if (n.screen.w <= 0 || n.screen.h <= 0 || detail::offScreen(p, width, height)) continue;

    const UiImage* image = n.object->get<UiImage>();
    if (image && image->isActiveAndEnabled()) {
      // An image without a sprite is a plain tinted panel.
      SpriteQuad q;
      q.color = detail::toSdl(image->tint);
      bool pending = false;
      if (image->sprite) {
        const SpriteLibrary::Impl::Picture picture = sprites->impl().picture(image->sprite.name, std::max(n.screen.w, n.screen.h));
        q.tex = picture.tex;
        q.opaque = picture.opaque;
        q.name = image->sprite.name;
        pending = picture.pending;
        if (!q.tex) q.color = detail::kPlaceholder;
      }
      if (image->preserveAspect && q.tex) corners(fitted(n.screen, q.tex), p);
      // A mirrored rect draws its picture turned over: swap the corners the texture maps to.
      for (int i = 0; i < 4; ++i) q.p[i] = p[i];
      if (n.mirror.x < 0) {
        std::swap(q.p[0], q.p[1]);
        std::swap(q.p[2], q.p[3]);
      }
      if (n.mirror.y < 0) {
        std::swap(q.p[0], q.p[3]);
        std::swap(q.p[1], q.p[2]);
      }
      // Painted as a sprite is: a scaled picture is stretched once and kept. One still being
      // rasterised shows from the frame it is ready.
      if (!pending) out.push_back(q);
    }

    const Label* label = n.object->get<Label>();
    if (label && label->isActiveAndEnabled() && !label->text.empty()) {
      const int a = static_cast<int>(label->alignment);
      const int column = a % 3, row = a / 3;
      int pixels = static_cast<int>(std::lround(label->fontSize * n.unitsToPixels.y));
      int tw = 0, th = 0;
      SDL_Texture* tex = text.get(window->impl(), label->text, pixels, column, tw, th);
      // Width grows about in step with the letters' size, so one or two smaller tries fit.
      for (int tries = 0; tex && label->shrinkToFit && static_cast<float>(tw) > n.screen.w &&
                          pixels > detail::TextCache::kMinPixels && tries < 4;
           ++tries) {
        const int smaller = static_cast<int>(std::floor(static_cast<float>(pixels) * n.screen.w / static_cast<float>(tw)));
        pixels = std::max(detail::TextCache::kMinPixels, std::min(pixels - 1, smaller));
        tex = text.get(window->impl(), label->text, pixels, column, tw, th);
      }
      if (!tex) continue;
      const float x = n.screen.x + (n.screen.w - static_cast<float>(tw)) * 0.5f * static_cast<float>(column);
      const float y = n.screen.y + (n.screen.h - static_cast<float>(th)) * 0.5f * static_cast<float>(row);
      // Whole pixels keep the letters sharp.
      const Rect at{std::round(x), std::round(y), static_cast<float>(tw), static_cast<float>(th)};
      SpriteQuad q;
      corners(at, q.p);
      q.tex = tex;
      q.color = detail::toSdl(label->color);
      out.push_back(q);
    }
  }
}

void Renderer::Impl::drawOverlay(const std::string& overlay, int width, int height) {
  if (overlay.empty()) return;
  constexpr int kPixels = 16, kMargin = 4, kPad = 6;
  int tw = 0, th = 0;
  SDL_Texture* tex = text.get(window->impl(), overlay, kPixels, 0, tw, th);
  if (!tex) return;
  SDL_Renderer* r = window->impl().renderer;
  // Top centre: the corners hold the sandbox's controls and inventory.
  const float x = std::round(static_cast<float>(width - tw) * 0.5f), y = kMargin + kPad;
  const Rect panel{x - kPad, y - kPad, static_cast<float>(tw + 2 * kPad), static_cast<float>(th + 2 * kPad)};
  Vec2 p[4];
  corners(panel, p);
  const SDL_Color dark{0, 0, 0, 170};
  const SDL_Color ds[4] = {dark, dark, dark, dark};
  detail::drawQuad(r, nullptr, p, ds, screen(width, height));
  corners({x, y, static_cast<float>(tw), static_cast<float>(th)}, p);
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Color ws[4] = {white, white, white, white};
  detail::drawQuad(r, tex, p, ws, screen(width, height));
}

}  // namespace sb
