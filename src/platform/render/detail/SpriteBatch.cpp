#include "platform/render/detail/SpriteBatch.h"

#include "platform/render/detail/SpanFill.h"

namespace sb::detail {

bool batchable(const SpriteQuad& q, int width, int height, bool clip) {
  if (!q.spot.page) return false;
  const Vec2(&p)[4] = q.p;
  for (int i = 0; i < 4; ++i) {
    const Vec2& a = p[i];
    const Vec2& b = p[(i + 1) % 4];
    if (a.x == b.x || a.y == b.y) return false;
  }
  if (!clip) return true;
  const auto fw = static_cast<float>(width), fh = static_cast<float>(height);
  for (const Vec2& c : p)
    if (!(c.x >= 0 && c.y >= 0 && c.x <= fw && c.y <= fh)) return false;
  return true;
}

void SpriteBatch::add(SDL_Renderer* r, SDL_Surface* frame, const SpriteQuad& q, bool blend) {
  if (q.spot.page != page_ || blend != blend_) {
    flush(r, frame);
    page_ = q.spot.page;
    blend_ = blend;
  }
  const float u0 = q.flipX ? q.spot.u1 : q.spot.u0, u1 = q.flipX ? q.spot.u0 : q.spot.u1;
  const float u[4] = {u0, u1, u1, u0};
  const float v[4] = {q.spot.v0, q.spot.v0, q.spot.v1, q.spot.v1};
  const int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({{q.p[i].x, q.p[i].y}, q.color, {u[i], v[i]}});
  for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + k);
  ++quads_;
}

void SpriteBatch::flush(SDL_Renderer* r, SDL_Surface* frame) {
  if (vertices_.empty()) return;
  if (frame && fill(r, frame)) {
    ++filled_;
  } else {
    SDL_SetTextureBlendMode(page_, blend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, page_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  ++calls_;
  vertices_.clear();
  indices_.clear();
  page_ = nullptr;
}

// SDL's software renderer fills a blended or tinted triangle with a generic loop over its whole
// bounding box, dividing per pixel and channel; a run of small turned sprites spends most of a
// frame there. Filled span by span here instead, to the same pixels.
bool SpriteBatch::fill(SDL_Renderer* r, SDL_Surface* frame) {
  // Only while drawing straight into the frame, unscaled and uncut: a target texture (the kept
  // backdrop, a save's picture) or a viewport would put the pixels elsewhere.
  if (SDL_GetRenderTarget(r) != nullptr || SDL_RenderIsClipEnabled(r)) return false;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(r, &sx, &sy);
  SDL_Rect view{};
  SDL_RenderGetViewport(r, &view);
  if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != frame->w || view.h != frame->h) return false;
  Uint32 format = 0;
  int access = 0, pw = 0, ph = 0;
  if (SDL_QueryTexture(page_, &format, &access, &pw, &ph) != 0 || access != SDL_TEXTUREACCESS_STREAMING) return false;
  if (!spanSourceFormat(format) || !spanTargetFormat(frame->format->format)) return false;
  // What SDL has queued lands first, so the run keeps its place among the other draws.
  SDL_RenderFlush(r);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(page_, nullptr, &pixels, &pitch) != 0) return false;
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) {
    SDL_UnlockTexture(page_);
    return false;
  }
  const SpanPicture source{static_cast<Uint8*>(pixels), pitch, pw, ph, format};
  const SpanPicture target{static_cast<Uint8*>(frame->pixels), frame->pitch, frame->w, frame->h,
                           frame->format->format};
  std::vector<int> left;  // triangles the filler leaves to SDL (none seen from sprites on screen)
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const SDL_Vertex &a = vertices_[static_cast<std::size_t>(indices_[i])],
                     &b = vertices_[static_cast<std::size_t>(indices_[i + 1])],
                     &c = vertices_[static_cast<std::size_t>(indices_[i + 2])];
    if (!left.empty() || !spanTriangle(target, source, a, b, c, blend_))
      left.insert(left.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
  }
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
  SDL_UnlockTexture(page_);
  if (!left.empty()) {  // the rest of the run, in order, after what was filled
    SDL_SetTextureBlendMode(page_, blend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, page_, vertices_.data(), static_cast<int>(vertices_.size()), left.data(),
                       static_cast<int>(left.size()));
  }
  return true;
}

}  // namespace sb::detail
