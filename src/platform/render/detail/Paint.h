#pragma once
// Small SDL drawing helpers shared by the world and UI drawing of this module.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/detail/AtlasPages.h"

namespace sb::detail {

inline Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

inline SDL_Color toSdl(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

inline Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

inline Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Magenta: what a sprite that cannot be found draws as, so it is seen and fixed.
inline constexpr SDL_Color kPlaceholder{255, 0, 255, 255};

/// The screen a quad is drawn to. The software renderer fills a triangle's whole bounding box,
/// so a long ground strip mostly off screen costs as much as its full size; cut to the screen
/// first, it costs only what shows. `clip` off draws whole quads (tests compare the pictures).
/// `unblendedOpaque`: a quad without texture whose colours are all opaque is filled without
/// blending (the same pixels; blending is most of what a fill costs the software renderer).
struct ScreenClip {
  int width, height;
  bool clip = true;
  bool unblendedOpaque = false;
};

/// A texture drawn over what is there (`blend`) or copied plainly: a picture without
/// see-through pixels, tinted opaquely, lands the same either way, and copied far faster.
inline void useBlend(SDL_Texture* tex, bool blend) {
  if (tex) SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

/// A sprite as it lands on the screen in one frame.
struct SpriteQuad {
  Vec2 p[4];                   // screen corners: top-left, top-right, bottom-right, bottom-left
  SDL_Texture* tex = nullptr;  // nullptr: the placeholder
  SDL_Color color{};
  bool opaque = false;         // the texture has no see-through pixel
  bool flipX = false;
  std::string_view name;       // the sprite's, for a stretched copy of its texture
  AtlasSpot spot;              // the same picture in a shared page, drawn in runs (page nullptr: none)

  bool operator==(const SpriteQuad& o) const {
    for (int i = 0; i < 4; ++i)
      if (p[i].x != o.p[i].x || p[i].y != o.p[i].y) return false;
    return tex == o.tex && color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
           color.a == o.color.a && flipX == o.flipX;
  }
};

/// One quad in screen pixels, corners in order top-left, top-right, bottom-right, bottom-left,
/// with texture coordinates u0..u1 across (swapped to mirror) and one colour per corner.
void drawQuad(SDL_Renderer* r, SDL_Texture* tex, const Vec2 (&p)[4], const SDL_Color (&c)[4], const ScreenClip& screen,
              float u0 = 0, float u1 = 1);

/// An upright quad of one colour showing its whole texture unmirrored, as the whole-pixel
/// rectangle SDL's software copy puts it in; false for any other quad.
bool uprightRect(const Vec2 (&p)[4], const SDL_Color (&c)[4], float u0, float u1, SDL_Rect& dst);
/// Whether a rectangle reaches past a width x height screen.
bool runsOffScreen(const SDL_Rect& d, int width, int height);
/// Whether a rectangle is drawn at another size than its texture's.
bool scaledCopy(SDL_Texture* tex, const SDL_Rect& dst);
/// Copies the on-screen part of `stretched` (a texture already the size of `dst`) unscaled,
/// tinted `c` and blended as the texture's blend mode says.
void copyStretched(SDL_Renderer* r, SDL_Texture* stretched, const SDL_Rect& dst, SDL_Color c, int width, int height);

/// A screen rectangle, corner to corner.
struct Box {
  float x0, y0, x1, y1;
};

inline Box boxOf(const Vec2 (&p)[4]) {
  Box b{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const Vec2& q : p) b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x), std::max(b.y1, q.y)};
  return b;
}

/// Whether `b` comes within a pixel of any of `others` (a pixel of slack for SDL's rounding).
inline bool touchesAny(const Box& b, const std::vector<Box>& others) {
  for (const Box& o : others)
    if (b.x0 < o.x1 + 1 && o.x0 < b.x1 + 1 && b.y0 < o.y1 + 1 && o.y0 < b.y1 + 1) return true;
  return false;
}

/// True when the quad lies wholly outside a w x h screen.
inline bool offScreen(const Vec2 (&p)[4], int w, int h) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  return x1 < 0 || y1 < 0 || x0 > static_cast<float>(w) || y0 > static_cast<float>(h);
}

}  // namespace sb::detail
