#include "platform/render/detail/Paint.h"

#include <array>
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

}  // namespace

bool uprightRect(const Vec2 (&p)[4], const SDL_Color (&c)[4], float u0, float u1, SDL_Rect& dst) {
  if (u0 != 0 || u1 != 1) return false;
  if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[3].x || p[1].x != p[2].x) return false;
  for (const SDL_Color& k : c)
    if (k.r != c[0].r || k.g != c[0].g || k.b != c[0].b || k.a != c[0].a) return false;
  if (!(p[1].x > p[0].x) || !(p[3].y > p[0].y)) return false;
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
  // SDL copies an upright quad as a rectangle, cut to the screen already and fast; only a
  // turned one is filled triangle by triangle over its whole bounding box.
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
  if (inside || upright || !screen.clip) {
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
