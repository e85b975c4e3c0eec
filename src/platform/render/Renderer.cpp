#include "platform/render/Renderer.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawLayers.h"
#include "platform/render/LineDrawer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/render/detail/Paint.h"
#include "platform/render/detail/RendererImpl.h"
#include "platform/render/detail/SpriteLibraryImpl.h"
#include "platform/render/detail/WindowImpl.h"

namespace sb {

Renderer::Renderer(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {
  // Drawables enabled before the renderer existed sign on now.
  for (Object* root : scene.roots()) {
    for (SpriteRenderer* s : root->getInChildren<SpriteRenderer>())
      if (s->isActiveAndEnabled()) impl_->spriteList.push_back(s);
    for (LineDrawer* l : root->getInChildren<LineDrawer>())
      if (l->isActiveAndEnabled()) impl_->lineList.push_back(l);
  }
}

Renderer::~Renderer() {
  // A picture never painted is let go; the window must not call back into a renderer gone.
  if (impl_->window && impl_->window->impl().pendingOwner == impl_.get()) {
    impl_->window->impl().paintPending = nullptr;
    impl_->window->impl().pendingOwner = nullptr;
  }
}

void Renderer::use(Window& window, SpriteLibrary& sprites, const DrawLayers& layers) {
  impl_->window = &window;
  impl_->sprites = &sprites;
  impl_->layers = &layers;
}

Window* Renderer::window() const { return impl_->window; }
SpriteLibrary* Renderer::sprites() const { return impl_->sprites; }
const DrawLayers& Renderer::layers() const { return *impl_->layers; }
int Renderer::drawnLastFrame() const { return impl_->drawn; }
int Renderer::uiOverWorldLastFrame() const { return impl_->uiOverWorld; }
void Renderer::setDrawMode(DrawMode mode) { impl_->mode = mode; }
Renderer::DrawMode Renderer::drawMode() const { return impl_->mode; }
void Renderer::requestDraw() { impl_->drawRequested = true; }
std::uint64_t Renderer::framesDrawn() const { return impl_->framesDrawn; }
void Renderer::setClipToScreen(bool on) { impl_->clipToScreen = on; }
void Renderer::setCacheBackground(bool on) { impl_->cacheBackground = on; }
void Renderer::setUnblendedOpaque(bool on) { impl_->unblendedOpaque = on; }
void Renderer::setWaitForPictures(bool on) { impl_->waitForPictures = on; }
void Renderer::setBatchSprites(bool on) { impl_->batchSprites = on; }
long Renderer::spriteBatchCalls() const { return impl_->batch.calls(); }
long Renderer::spritesBatched() const { return impl_->batch.quads(); }
void Renderer::setSpanFill(bool on) { impl_->spanFill = on; }
long Renderer::runsSpanFilled() const { return impl_->batch.filled(); }
void Renderer::setOverlay(std::string text) { impl_->overlay = std::move(text); }
void Renderer::setFontPath(const std::string& path) { impl_->text.setFontPath(path); }

void Renderer::add(SpriteRenderer* s) {
  assert(std::find(impl_->spriteList.begin(), impl_->spriteList.end(), s) == impl_->spriteList.end());
  impl_->spriteList.push_back(s);
}

void Renderer::remove(SpriteRenderer* s) {
  auto& v = impl_->spriteList;
  auto it = std::find(v.begin(), v.end(), s);
  if (it == v.end()) return;
  *it = v.back();  // order does not matter: the list is sorted for every frame
  v.pop_back();
}

void Renderer::add(LineDrawer* l) {
  assert(std::find(impl_->lineList.begin(), impl_->lineList.end(), l) == impl_->lineList.end());
  impl_->lineList.push_back(l);
}

void Renderer::remove(LineDrawer* l) {
  auto& v = impl_->lineList;
  auto it = std::find(v.begin(), v.end(), l);
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}

std::vector<const Component*> Renderer::drawOrder() const {
  std::vector<const Component*> out;
  for (const Impl::Item& i : impl_->sorted()) out.push_back(i.sprite ? static_cast<const Component*>(i.sprite) : i.line);
  return out;
}

void Renderer::beginFrame(Scene& scene) {
  if (!impl_->window) return;
  Camera* cam = scene.mainCamera() ? scene.mainCamera()->get<Camera>() : nullptr;
  if (cam) cam->setScreenSize(impl_->window->pixelWidth(), impl_->window->pixelHeight());
}

void Renderer::draw(Scene& scene) {
  Impl& m = *impl_;
  if (!m.window) return;
  // A picture still waiting for a physics step to be painted beside (none came) shows first.
  m.paintPending();
  if (m.mode == DrawMode::OnRequest && !m.drawRequested) return;
  m.drawRequested = false;
  ++m.framesDrawn;
  Window::Impl& w = m.window->impl();
  const auto started = std::chrono::steady_clock::now();
  int width = 0, height = 0;
  w.beginFrame(width, height);

  // New pictures are rasterised on workers: a first pass queues every one the frame lacks.
  // A frame that must be whole waits for them and looks again; otherwise it waits what is
  // left of its budget, and what is still not ready shows from a later frame.
  // A size already made stands in for one being made without holding up a frame that need
  // not be whole: a zoom across a size bucket costs the window no frame.
  if (m.sprites) {
    m.sprites->impl().waitForPictures = false;
    m.sprites->impl().missed = 0;
    m.sprites->impl().standIns = 0;
  }
  std::swap(m.pending, m.spare);
  m.prepare(scene, width, height, m.pending);
  if (m.sprites && (m.sprites->impl().missed > 0 || (m.waitForPictures && m.sprites->impl().standIns > 0))) {
    SpriteLibrary::Impl& lib = m.sprites->impl();
    const bool ready = m.waitForPictures || lib.pool.waitAll(started + Impl::kPictureBudget);
    lib.waitForPictures = m.waitForPictures;
    if (ready) m.prepare(scene, width, height, m.pending);
    lib.waitForPictures = true;
  }
  m.hasPending = true;
  // The very first picture shows at once (start-up is timed to it); later ones are painted
  // while the next frame's physics steps, when the scene lets them.
  if (!m.paintBesideStep || m.framesDrawn == 1) {
    m.paintPending();
    return;
  }
  // Whoever reads the window's picture before then gets this one painted first.
  w.paintPending = [&m] { m.paintPending(); };
  w.pendingOwner = &m;
}

bool Renderer::hasBesideWork() const { return impl_->hasPending; }

void Renderer::besideStep(Scene&) { impl_->paintPending(); }

void Renderer::setPaintBesideStep(bool on) {
  impl_->paintBesideStep = on;
  if (!on) impl_->paintPending();
}

// ---- Impl -----------------------------------------------------------------------------------

void Renderer::Impl::paintPending() {
  if (!hasPending) return;
  hasPending = false;
  Window::Impl& w = window->impl();
  if (w.pendingOwner == this) {
    w.paintPending = nullptr;
    w.pendingOwner = nullptr;
  }
  paint(pending);
}

void Renderer::Impl::paint(Prepared& f) {
  Window::Impl& w = window->impl();
  int width = 0, height = 0;
  w.beginFrame(width, height);  // the frame's target (a resize since shows from the next frame)
  drawBackground(f.scenery, f.bg, f.width, f.height, f.under);
  for (const WorldPiece& piece : f.pieces) {
    if (!piece.line) {
      paintSprite(piece.sprite, f.width, f.height);
      continue;
    }
    if (piece.lineCount > 0) flushBatch();  // the sprites queued so far go under the line
    for (std::size_t k = piece.lineFirst; k < piece.lineFirst + piece.lineCount; ++k)
      detail::drawQuad(window->impl().renderer, nullptr, f.lineQuads[k].p, f.lineQuads[k].c, screen(f.width, f.height));
  }
  for (const SpriteQuad& q : f.over) paintSprite(q, f.width, f.height);
  flushBatch();
  drawOverlay(f.overlay, f.width, f.height);
  if (sprites) sprites->endFrame();
  text.endFrame();
  w.endFrame();
}

void Renderer::Impl::prepare(Scene& scene, int width, int height, Prepared& f) {
  Camera* cam = scene.mainCamera() ? scene.mainCamera()->get<Camera>() : nullptr;
  f.width = width;
  f.height = height;
  f.bg = cam ? detail::toSdl(cam->background) : SDL_Color{0, 0, 0, 255};
  f.world = cam != nullptr;
  f.scenery.clear();
  f.pieces.clear();
  f.lineQuads.clear();
  f.under.clear();
  f.over.clear();
  f.overlay = overlay;
  f.names.clear();
  drawn = 0;
  // Where everything lands first, so the UI that nothing in the world touches can join the
  // kept backdrop picture.
  std::vector<detail::Box> worldBoxes;
  if (cam) {
    cam->setScreenSize(width, height);
    const std::vector<Item> items = sorted();
    std::size_t first = 0;
    // The sprites of the layers behind Default are the scenery (the backdrop, and in the game
    // the ground and the walls): kept as one picture while their places on screen stay the same,
    // so the UI beside the ground can be kept with them instead of drawn over it every frame.
    if (cacheBackground) {
      const int scenery = layers->index("Default");
      while (first < items.size() && items[first].sprite && items[first].layer < scenery) ++first;
    }
    for (std::size_t k = 0; k < first; ++k) {
      SpriteQuad q;
      if (!placeSprite(*items[k].sprite, *cam, width, height, q)) continue;
      q.name = f.keep(q.name);
      f.scenery.push_back(q);
    }
    drawn += static_cast<int>(f.scenery.size());
    f.pieces.reserve(items.size() - first);
    for (std::size_t k = first; k < items.size(); ++k) {
      const Item& i = items[k];
      WorldPiece piece;
      if (i.sprite) {
        if (!placeSprite(*i.sprite, *cam, width, height, piece.sprite)) continue;
        piece.sprite.name = f.keep(piece.sprite.name);
        worldBoxes.push_back(detail::boxOf(piece.sprite.p));
      } else {
        if (const std::optional<detail::Box> b = lineBox(*i.line, *cam)) worldBoxes.push_back(*b);
        piece.line = true;
        piece.lineFirst = f.lineQuads.size();
        if (!lineQuads(*i.line, *cam, width, height, f.lineQuads)) continue;
        piece.lineCount = f.lineQuads.size() - piece.lineFirst;
      }
      f.pieces.push_back(piece);
      ++drawn;
    }
  }
  std::vector<SpriteQuad> ui;
  collectUi(scene, width, height, ui);
  // The UI pictures nothing in the world touches go into the kept picture under the world; the
  // rest is drawn over it. One that overlaps a picture drawn over the world before it stays
  // over the world too, so overlapping pictures keep their order: a button the ground reaches
  // must not take every later panel with it.
  std::vector<detail::Box> overBoxes;
  for (SpriteQuad& q : ui) {
    q.name = f.keep(q.name);
    const detail::Box b = detail::boxOf(q.p);
    if (cacheBackground && !detail::touchesAny(b, worldBoxes) && !detail::touchesAny(b, overBoxes)) {
      f.under.push_back(q);
    } else {
      overBoxes.push_back(b);
      f.over.push_back(q);
    }
  }
  uiOverWorld = static_cast<int>(f.over.size());
}

SDL_Surface* Renderer::Impl::spanFrame() const { return spanFill ? window->impl().surface : nullptr; }

void Renderer::Impl::flushBatch() { batch.flush(window->impl().renderer, spanFrame()); }

std::vector<Renderer::Impl::Item> Renderer::Impl::sorted() const {
  std::vector<Item> items;
  items.reserve(spriteList.size() + lineList.size());
  for (const SpriteRenderer* s : spriteList)
    items.push_back({layers->index(s->layer), s->order, s->drawSerial(), s, nullptr});
  for (const LineDrawer* l : lineList) items.push_back({layers->index(l->layer), l->order, l->drawSerial(), nullptr, l});
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.serial < b.serial;
  });
  return items;
}

void Renderer::Impl::clear(SDL_Color bg) {
  flushBatch();
  SDL_Renderer* r = window->impl().renderer;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

void Renderer::Impl::drawBackground(const std::vector<SpriteQuad>& quads, SDL_Color bg, int width, int height,
                                    const std::vector<SpriteQuad>& under) {
  Window::Impl& w = window->impl();
  SDL_Renderer* r = w.renderer;
  // The backdrop: the scenery's sprites, kept as one picture.
  bool kept = false;
  if (quads.empty()) {
    background.drop();
  } else {
    const std::uint64_t pictures = sprites->impl().texturesMade;
    kept = background.matches(w.generation, pictures, bg, width, height, quads);
    if (!kept && background.begin(r, w.generation, pictures, bg, width, height, quads)) {
      clear(bg);
      for (const SpriteQuad& q : quads) paintSprite(q, width, height);
      flushBatch();
      background.end(r);
      kept = true;
    } else if (!kept) {  // no picture to keep it in: straight to the screen, UI and all
      background.drop();
      front.drop();
      clear(bg);
      for (const SpriteQuad& q : quads) paintSprite(q, width, height);
      for (const SpriteQuad& q : under) paintSprite(q, width, height);
      flushBatch();
      return;
    }
  }
  auto backdrop = [&] {
    if (kept) background.copy(r);
    else clear(bg);
  };
  // The UI that nothing in the world comes near looks the same drawn over the backdrop alone,
  // so it is kept with it and an idle screen costs one copy.
  // Counters that only grow: their sum changes whenever one does. (Not every text picture
  // made: the frame-time overlay makes one each frame.)
  const std::uint64_t pictures = sprites->impl().texturesMade + text.clears() + background.builds();
  if (under.empty()) {
    front.drop();
    backdrop();
    return;
  }
  if (!front.matches(w.generation, pictures, bg, width, height, under)) {
    if (!front.begin(r, w.generation, pictures, bg, width, height, under)) {
      front.drop();
      backdrop();
      for (const SpriteQuad& q : under) paintSprite(q, width, height);
      flushBatch();
      return;
    }
    backdrop();
    for (const SpriteQuad& q : under) paintSprite(q, width, height);
    flushBatch();
    front.end(r);
  }
  front.copy(r);
}

bool Renderer::Impl::placeSprite(const SpriteRenderer& s, const Camera& cam, int width, int height, SpriteQuad& q) {
  if (!s.sprite) return false;
  const Transform& t = s.transform();
  const Vec2 o = t.transformPoint({0, 0});
  const Vec2 ax = (t.transformPoint({1, 0}) - o) * (s.size.x * 0.5f);
  Vec2 ay = (t.transformPoint({0, 1}) - o) * (s.size.y * 0.5f);
  if (s.keepUpright && ay.y < 0) ay = ay * -1.0f;
  // Corners top-left, top-right, bottom-right, bottom-left of the sprite's own frame.
  const Vec2 world[4] = {o - ax + ay, o + ax + ay, o + ax - ay, o - ax - ay};
  for (int i = 0; i < 4; ++i) q.p[i] = cam.worldToScreen(world[i]);
  if (detail::offScreen(q.p, width, height)) return false;

  const float pixels = std::max(ax.length(), ay.length()) * 2 / cam.worldPerPixel();
  const SpriteLibrary::Impl::Picture picture = sprites->impl().picture(s.sprite.name, pixels);
  if (picture.pending) return false;  // drawn from the frame its picture is ready
  q.tex = picture.tex;
  q.opaque = picture.opaque;
  q.color = q.tex ? detail::toSdl(s.color) : detail::kPlaceholder;
  q.flipX = s.flipX;
  q.name = s.sprite.name;
  q.spot = picture.spot;
  return true;
}

void Renderer::Impl::paintSprite(const SpriteQuad& q, int width, int height) {
  const SDL_Color cs[4] = {q.color, q.color, q.color, q.color};
  const bool blend = !(unblendedOpaque && q.opaque && q.color.a == 255);
  if (batchSprites && detail::batchable(q, width, height, clipToScreen)) {
    batch.add(window->impl().renderer, spanFrame(), q, blend);
    return;
  }
  flushBatch();
  SDL_Rect dst{};
  if (clipToScreen && q.tex && !q.flipX && detail::uprightRect(q.p, cs, 0, 1, dst) &&
      (detail::runsOffScreen(dst, width, height) || detail::scaledCopy(q.tex, dst))) {
    // SDL's software copy of a scaled, tinted or blended rectangle first scales the texture
    // into a new picture the size of the whole rectangle, every frame (a ground strip thousands
    // of pixels wide costs its full size, the inventory panel a large part of the frame).
    // Stretched once by the same copy and kept, only the part on screen is copied, unscaled:
    // the same pixels for the price of a plain copy of what shows.
    if (SDL_Texture* stretched = sprites->impl().stretched(q.name, q.tex, dst.w, dst.h)) {
      detail::useBlend(stretched, blend);
      detail::copyStretched(window->impl().renderer, stretched, dst, q.color, width, height);
      return;
    }
  }
  detail::useBlend(q.tex, blend);
  detail::drawQuad(window->impl().renderer, q.tex, q.p, cs, screen(width, height), q.flipX ? 1.0f : 0.0f,
                   q.flipX ? 0.0f : 1.0f);
}

std::optional<detail::Box> Renderer::Impl::lineBox(const LineDrawer& l, const Camera& cam) {
  if (l.points.size() < 2) return std::nullopt;
  // The points widened by the thicker end, and a pixel more for the thinnest line drawn.
  const float half = std::max(l.startWidth, l.endWidth) * 0.5f / cam.worldPerPixel() + 1;
  detail::Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Vec2& p : l.points) {
    const Vec2 s = cam.worldToScreen(p);
    b = {std::min(b.x0, s.x - half), std::min(b.y0, s.y - half), std::max(b.x1, s.x + half), std::max(b.y1, s.y + half)};
  }
  return b;
}

bool Renderer::Impl::drawLine(const LineDrawer& l, const Camera& cam, int width, int height) {
  std::vector<LineQuad> quads;
  if (!lineQuads(l, cam, width, height, quads)) return false;
  flushBatch();
  for (const LineQuad& q : quads) detail::drawQuad(window->impl().renderer, nullptr, q.p, q.c, screen(width, height));
  return true;
}

bool Renderer::Impl::lineQuads(const LineDrawer& l, const Camera& cam, int width, int height, std::vector<LineQuad>& out) {
  const std::size_t n = l.points.size();
  if (n < 2) return false;
  float total = 0;
  for (std::size_t i = 1; i < n; ++i) total += distance(l.points[i - 1], l.points[i]);
  // Along a line of no length, width and colour follow the point index instead.
  auto along = [&](std::size_t i, float run) {
    return total > 1e-6f ? run / total : static_cast<float>(i) / static_cast<float>(n - 1);
  };
  bool shown = false;
  float run = 0;
  for (std::size_t i = 1; i < n; ++i) {
    const Vec2 a = l.points[i - 1], b = l.points[i];
    const float seg = distance(a, b);
    const float t0 = along(i - 1, run), t1 = along(i, run + seg);
    run += seg;
    if (seg < 1e-6f) continue;
    const Vec2 dir = (b - a) / seg;
    const Vec2 normal{-dir.y, dir.x};
    // Never thinner than a pixel: a rope seen from far away must not vanish.
    const float minHalf = cam.worldPerPixel() * 0.5f;
    const float w0 = std::max((l.startWidth + (l.endWidth - l.startWidth) * t0) * 0.5f, minHalf);
    const float w1 = std::max((l.startWidth + (l.endWidth - l.startWidth) * t1) * 0.5f, minHalf);
    const Vec2 world[4] = {a + normal * w0, b + normal * w1, b - normal * w1, a - normal * w0};
    LineQuad q;
    for (int k = 0; k < 4; ++k) q.p[k] = cam.worldToScreen(world[k]);
    if (detail::offScreen(q.p, width, height)) continue;
    const SDL_Color c0 = detail::toSdl(detail::lerp(l.startColor, l.endColor, t0));
    const SDL_Color c1 = detail::toSdl(detail::lerp(l.startColor, l.endColor, t1));
    q.c[0] = c0;
    q.c[1] = c1;
    q.c[2] = c1;
    q.c[3] = c0;
    out.push_back(q);
    shown = true;
  }
  return shown;
}

}  // namespace sb
