#include "platform/render/detail/SpriteBatch.h"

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

void SpriteBatch::add(SDL_Renderer* r, const SpriteQuad& q, bool blend) {
  if (q.spot.page != page_ || blend != blend_) {
    flush(r);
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

void SpriteBatch::flush(SDL_Renderer* r) {
  if (vertices_.empty()) return;
  SDL_SetTextureBlendMode(page_, blend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(r, page_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++calls_;
  vertices_.clear();
  indices_.clear();
  page_ = nullptr;
}

}  // namespace sb::detail
