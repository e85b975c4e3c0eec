#include "platform/render/detail/Paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace sb::detail {

namespace {

// A corner with everything SDL interpolates across a triangle, so a cut edge carries the
// same texture coordinates and colours the whole triangle would have had there.
struct Corner {
  float x, y, u, v, r, g, b, a;
};

Corner mix(const Corner& p, const Corner& q, float t) {
  auto m = [t](float a, float b) { return a + (b - a) * t; };
  return {m(p.x, q.x), m(p.y, q.y), m(p.u, q.u), m(p.v, q.v), m(p.r, q.r), m(p.g, q.g), m(p.b, q.b), m(p.a, q.a)};
}

// Keeps the part of a convex polygon on the side of one screen edge where inside() holds
// (one pass of Sutherland-Hodgman); `at` is where an edge from p to q crosses it.
template <class Inside, class At>
void clipEdge(std::vector<Corner>& poly, std::vector<Corner>& scratch, Inside inside, At at) {
  scratch.clear();
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Corner& p = poly[i];
    const Corner& q = poly[(i + 1) % poly.size()];
    const bool pin = inside(p), qin = inside(q);
    if (pin) scratch.push_back(p);
    if (pin != qin) scratch.push_back(mix(p, q, at(p, q)));
  }
  poly.swap(scratch);
}

SDL_Vertex toVertex(const Corner& c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
  return {{c.x, c.y}, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}, {c.u, c.v}};
}

// Cuts one triangle to the screen and appends what is left as a fan. Cutting each of the
// quad's two triangles on its own keeps SDL's mapping over each exactly as it was, even for a
// quad that is not a parallelogram (a tapering rope segment).
void appendClipped(const Corner (&t)[3], float w, float h, std::vector<SDL_Vertex>& out) {
  std::vector<Corner> poly(t, t + 3), scratch;
  clipEdge(poly, scratch, [](const Corner& c) { return c.x >= 0; }, [](const Corner& p, const Corner& q) { return p.x / (p.x - q.x); });
  clipEdge(poly, scratch, [w](const Corner& c) { return c.x <= w; }, [w](const Corner& p, const Corner& q) { return (w - p.x) / (q.x - p.x); });
  clipEdge(poly, scratch, [](const Corner& c) { return c.y >= 0; }, [](const Corner& p, const Corner& q) { return p.y / (p.y - q.y); });
  clipEdge(poly, scratch, [h](const Corner& c) { return c.y <= h; }, [h](const Corner& p, const Corner& q) { return (h - p.y) / (q.y - p.y); });
  for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
    out.push_back(toVertex(poly[0]));
    out.push_back(toVertex(poly[i]));
    out.push_back(toVertex(poly[i + 1]));
  }
}

// The largest rectangle the software renderer is handed as one scaled copy: it scales the
// whole rectangle into a picture of that size before copying what shows.
constexpr float kMaxCopyPixels = 16.0f * 1024 * 1024;

// An upright quad of one colour reaching past the screen, as SDL copies it: the whole texels
// under the part on screen, with one more each side so the smoothing at the cut edges falls off
// screen, scaled to where those texels land. SDL takes a source rectangle in whole texels only,
// so a cut through the middle of one would move the picture by a fraction of a texel, and a
// texel seen close up is many pixels. False when even that is too big to hand over (a texel
// larger than the screen): the caller cuts it as triangles instead.
bool copyCutRect(SDL_Renderer* r, SDL_Texture* tex, const Vec2 (&p)[4], SDL_Color c, float u0, float u1, float fw,
                 float fh) {
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
  // Across: p[0] shows texel column u0 * tw and p[1] column u1 * tw; down: p[0] row 0, p[3] row th.
  const double xa = p[0].x, xb = p[1].x, ya = p[0].y, yb = p[3].y;
  const double ua = static_cast<double>(u0) * tw, ub = static_cast<double>(u1) * tw;
  auto texelAtX = [&](double x) { return ua + (x - xa) / (xb - xa) * (ub - ua); };
  auto xAtTexel = [&](double t) { return xa + (t - ua) / (ub - ua) * (xb - xa); };
  auto texelAtY = [&](double y) { return (y - ya) / (yb - ya) * th; };
  auto yAtTexel = [&](double t) { return ya + t / th * (yb - ya); };
  const double sx0 = std::clamp(std::min(xa, xb), 0.0, static_cast<double>(fw));
  const double sx1 = std::clamp(std::max(xa, xb), 0.0, static_cast<double>(fw));
  const double sy0 = std::clamp(std::min(ya, yb), 0.0, static_cast<double>(fh));
  const double sy1 = std::clamp(std::max(ya, yb), 0.0, static_cast<double>(fh));
  if (sx1 <= sx0 || sy1 <= sy0) return true;  // nothing shows
  const double tx0 = texelAtX(sx0), tx1 = texelAtX(sx1), ty0 = texelAtY(sy0), ty1 = texelAtY(sy1);
  const int cx0 = std::max(0, static_cast<int>(std::floor(std::min(tx0, tx1))) - 1);
  const int cx1 = std::min(tw, static_cast<int>(std::ceil(std::max(tx0, tx1))) + 1);
  const int cy0 = std::max(0, static_cast<int>(std::floor(std::min(ty0, ty1))) - 1);
  const int cy1 = std::min(th, static_cast<int>(std::ceil(std::max(ty0, ty1))) + 1);
  if (cx1 <= cx0 || cy1 <= cy0) return true;
  const double dx0 = xAtTexel(cx0), dx1 = xAtTexel(cx1), dy0 = yAtTexel(cy0), dy1 = yAtTexel(cy1);
  const SDL_FRect dst{static_cast<float>(std::min(dx0, dx1)), static_cast<float>(std::min(dy0, dy1)),
                      static_cast<float>(std::fabs(dx1 - dx0)), static_cast<float>(std::fabs(dy1 - dy0))};
  if (dst.w * dst.h > kMaxCopyPixels) return false;
  const SDL_Rect src{cx0, cy0, cx1 - cx0, cy1 - cy0};
  int flip = SDL_FLIP_NONE;
  if ((xb - xa) * (ub - ua) < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (yb < ya) flip |= SDL_FLIP_VERTICAL;
  // A copy takes its tint from the texture, not from the corners as geometry does.
  Uint8 mr = 255, mg = 255, mb = 255, ma = 255;
  SDL_GetTextureColorMod(tex, &mr, &mg, &mb);
  SDL_GetTextureAlphaMod(tex, &ma);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, tex, &src, &dst);
  else SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(tex, mr, mg, mb);
  SDL_SetTextureAlphaMod(tex, ma);
  return true;
}

// An upright quad of one colour without texture, cut to the screen: still a rectangle.
void fillCutRect(SDL_Renderer* r, const Vec2 (&p)[4], SDL_Color c, float fw, float fh) {
  const float x0 = std::clamp(std::min(p[0].x, p[1].x), 0.0f, fw), x1 = std::clamp(std::max(p[0].x, p[1].x), 0.0f, fw);
  const float y0 = std::clamp(std::min(p[0].y, p[3].y), 0.0f, fh), y1 = std::clamp(std::max(p[0].y, p[3].y), 0.0f, fh);
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Vertex verts[4] = {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, nullptr, verts, 4, kIndices, 6);
}

bool sameColours(const SDL_Color (&c)[4]) {
  for (const SDL_Color& k : c)
    if (k.r != c[0].r || k.g != c[0].g || k.b != c[0].b || k.a != c[0].a) return false;
  return true;
}

}  // namespace

bool uprightRect(const Vec2 (&p)[4], const SDL_Color (&c)[4], float u0, float u1, SDL_Rect& dst) {
  if (u0 != 0 || u1 != 1) return false;
  if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[3].x || p[1].x != p[2].x) return false;
  if (!sameColours(c)) return false;
  if (!(p[1].x > p[0].x) || !(p[3].y > p[0].y)) return false;
  // Past what a whole pixel count holds it is no rectangle SDL could take either.
  constexpr float kFar = 1e9f;
  for (const Vec2& q : p)
    if (!(std::fabs(q.x) < kFar && std::fabs(q.y) < kFar)) return false;
  // SDL's software copy cuts the corner to whole pixels the same way.
  dst = {static_cast<int>(p[0].x), static_cast<int>(p[0].y), static_cast<int>(p[1].x - p[0].x),
         static_cast<int>(p[3].y - p[0].y)};
  return dst.w > 0 && dst.h > 0;
}

bool runsOffScreen(const SDL_Rect& d, int width, int height) {
  return d.x < 0 || d.y < 0 || d.x + d.w > width || d.y + d.h > height;
}

bool scaledCopy(SDL_Texture* tex, const SDL_Rect& dst) {
  int w = 0, h = 0;
  return SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) == 0 && (w != dst.w || h != dst.h);
}

void copyStretched(SDL_Renderer* r, SDL_Texture* stretched, const SDL_Rect& dst, SDL_Color c, int width, int height) {
  SDL_Rect screen{0, 0, width, height}, shown{};
  if (!SDL_IntersectRect(&dst, &screen, &shown)) return;
  const SDL_Rect src{shown.x - dst.x, shown.y - dst.y, shown.w, shown.h};
  SDL_SetTextureColorMod(stretched, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(stretched, c.a);
  SDL_RenderCopy(r, stretched, &src, &shown);
}

void drawQuad(SDL_Renderer* r, SDL_Texture* tex, const Vec2 (&p)[4], const SDL_Color (&c)[4], const ScreenClip& screen,
              float u0, float u1) {
  const float u[4] = {u0, u1, u1, u0};
  const float v[4] = {0, 0, 1, 1};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  const auto fw = static_cast<float>(screen.width), fh = static_cast<float>(screen.height);
  bool inside = true;
  for (const Vec2& q : p) inside = inside && q.x >= 0 && q.y >= 0 && q.x <= fw && q.y <= fh;
  // SDL copies an upright quad of one colour as a rectangle: fast, but its software renderer
  // first scales the whole rectangle into a picture of its own, which for a sprite far larger
  // than the screen is more memory than there is (or reads past its end). Anything else it
  // fills triangle by triangle over their whole bounding boxes. Both are cut to the screen.
  const bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
  bool solid = !tex && screen.unblendedOpaque;
  for (const SDL_Color& k : c) solid = solid && k.a == 255;
  if (solid) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  struct Restore {
    SDL_Renderer* r;
    bool on;
    ~Restore() {
      if (on) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
  } restore{r, solid};
  if (upright && !inside && screen.clip && sameColours(c)) {
    if (!tex) return fillCutRect(r, p, c[0], fw, fh);
    if (copyCutRect(r, tex, p, c[0], u0, u1, fw, fh)) return;
  }
  if (inside || !screen.clip) {
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) verts[i] = {{p[i].x, p[i].y}, c[i], {u[i], v[i]}};
    SDL_RenderGeometry(r, tex, verts, 4, kIndices, 6);
    return;
  }
  Corner k[4];
  for (int i = 0; i < 4; ++i)
    k[i] = {p[i].x, p[i].y, u[i], v[i], static_cast<float>(c[i].r), static_cast<float>(c[i].g),
            static_cast<float>(c[i].b), static_cast<float>(c[i].a)};
  std::vector<SDL_Vertex> verts;
  verts.reserve(24);
  appendClipped({k[0], k[1], k[2]}, fw, fh, verts);
  appendClipped({k[0], k[2], k[3]}, fw, fh, verts);
  if (!verts.empty()) SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

}  // namespace sb::detail
