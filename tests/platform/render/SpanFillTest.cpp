// Our span filler against SDL's software renderer: the same textured triangles, drawn both
// ways over the same busy picture, must land on the same pixels with the same values.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/detail/SpanFill.h"

namespace sbtest {
namespace {

constexpr int kW = 160, kH = 120;
constexpr int kTex = 64;

// A picture where every channel of neighbouring pixels differs: a wrong texel, a pixel too many
// or a blend rounded the other way all show.
Uint32 noise(std::uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return s;
}

SDL_Surface* busySurface(std::uint32_t seed, bool seeThrough) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kTex, kTex, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = noise(seed);
      if (!seeThrough) p |= 0xff000000u;
      else if (x % 7 == 0) p &= 0x00ffffffu;  // fully clear texels
      else if (x % 5 == 0) p |= 0xff000000u;  // fully solid ones
      row[x] = p;
    }
  }
  return s;
}

struct Case {
  const char* what;
  float turn;  // degrees
  float scale;
  SDL_Color tint;
  bool blend;
  bool flip;
  float cx, cy;      // centre on screen, between pixels
  bool abgr = false;  // the texture in ABGR8888, as pictures from files arrive
};

// The sprite quad as the renderer makes it: two triangles over an upright rectangle of the texture.
std::vector<SDL_Vertex> quad(const Case& c) {
  const float a = c.turn * 3.14159265f / 180.0f, hw = 20 * c.scale, hh = 14 * c.scale;
  const float ax = std::cos(a) * hw, ay = std::sin(a) * hw, bx = -std::sin(a) * hh, by = std::cos(a) * hh;
  const float u0 = c.flip ? 41.0f / kTex : 3.0f / kTex, u1 = c.flip ? 3.0f / kTex : 41.0f / kTex;
  const float v0 = 5.0f / kTex, v1 = 33.0f / kTex;
  const SDL_Vertex p[4] = {{{c.cx - ax - bx, c.cy - ay - by}, c.tint, {u0, v0}},
                           {{c.cx + ax - bx, c.cy + ay - by}, c.tint, {u1, v0}},
                           {{c.cx + ax + bx, c.cy + ay + by}, c.tint, {u1, v1}},
                           {{c.cx - ax + bx, c.cy - ay + by}, c.tint, {u0, v1}}};
  return {p[0], p[1], p[2], p[0], p[2], p[3]};
}

class SpanFillTest : public ::testing::TestWithParam<Case> {};

TEST_P(SpanFillTest, LandsAsSdlsSoftwareRenderer) {
  const Case& c = GetParam();
  SDL_Surface* texArgb = busySurface(7, true);
  const Uint32 texFormat = c.abgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
  SDL_Surface* texPixels = SDL_ConvertSurfaceFormat(texArgb, texFormat, 0);
  SDL_FreeSurface(texArgb);
  // The screen underneath, see-through in places too.
  SDL_Surface* bySdlFull = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  std::uint32_t seed = 5;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(bySdlFull->pixels) + y * bySdlFull->pitch)[x] = noise(seed);
  SDL_Surface* ours = SDL_ConvertSurfaceFormat(bySdlFull, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_TRUE(texPixels && bySdlFull && ours);

  SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdlFull);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  SDL_Texture* tex = SDL_CreateTexture(r, texFormat, SDL_TEXTUREACCESS_STREAMING, kTex, kTex);
  ASSERT_NE(tex, nullptr) << SDL_GetError();
  SDL_UpdateTexture(tex, nullptr, texPixels->pixels, texPixels->pitch);
  SDL_SetTextureBlendMode(tex, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  const std::vector<SDL_Vertex> v = quad(c);
  SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
  SDL_RenderFlush(r);

  const sb::detail::SpanPicture target{static_cast<Uint8*>(ours->pixels), ours->pitch, kW, kH};
  const sb::detail::SpanPicture source{static_cast<Uint8*>(texPixels->pixels), texPixels->pitch, kTex, kTex, texFormat};
  for (std::size_t i = 0; i < v.size(); i += 3) ASSERT_TRUE(sb::detail::spanTriangle(target, source, v[i], v[i + 1], v[i + 2], c.blend));

  int worst = 0, differing = 0, covered = 0;
  std::uint32_t seedAgain = 5;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Uint32 under = noise(seedAgain);
      const Uint32 a = reinterpret_cast<Uint32*>(static_cast<Uint8*>(bySdlFull->pixels) + y * bySdlFull->pitch)[x];
      const Uint32 b = reinterpret_cast<Uint32*>(static_cast<Uint8*>(ours->pixels) + y * ours->pitch)[x];
      covered += a != under ? 1 : 0;
      int d = 0;
      for (int k = 0; k < 32; k += 8) d = std::max(d, std::abs(static_cast<int>((a >> k) & 0xff) - static_cast<int>((b >> k) & 0xff)));
      worst = std::max(worst, d);
      differing += d ? 1 : 0;
    }
  EXPECT_GT(covered, 100) << c.what << ": the sprite drew something";
  EXPECT_EQ(worst, 0) << c.what;
  EXPECT_EQ(differing, 0) << c.what;

  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(texPixels);
  SDL_FreeSurface(bySdlFull);
  SDL_FreeSurface(ours);
}

constexpr SDL_Color kWhite{255, 255, 255, 255}, kTinted{80, 230, 130, 255}, kFaded{255, 100, 50, 115},
    kHalf{255, 255, 255, 128};

INSTANTIATE_TEST_SUITE_P(
    Sprites, SpanFillTest,
    ::testing::Values(Case{"slight turn", 0.7f, 1, kWhite, true, false, 80.3f, 60.6f},
                      Case{"turned, shrunk", 17, 0.45f, kWhite, true, false, 70.8f, 50.1f},
                      Case{"turned, grown", 33, 2.3f, kWhite, true, false, 81.5f, 59.5f},
                      Case{"mirrored", 45, 1.2f, kWhite, true, true, 79.9f, 61.2f},
                      Case{"tinted", 128, 1.1f, kTinted, true, false, 80.25f, 60.75f},
                      Case{"faded and tinted", 200, 0.9f, kFaded, true, true, 77.1f, 58.4f},
                      Case{"half see-through", 271, 1.6f, kHalf, true, false, 80.5f, 60.5f},
                      Case{"copied plainly", 63, 1.4f, kWhite, false, false, 82.2f, 57.7f},
                      Case{"copied plainly, tinted", 300, 0.7f, kTinted, false, true, 60.6f, 66.3f},
                      Case{"copied plainly, faded", 12, 1.3f, kFaded, false, false, 80.1f, 60.9f},
                      Case{"cut at the picture's edge", 25, 2.5f, kFaded, true, false, 8.4f, 112.6f},
                      Case{"nearly upright", 90.2f, 1, kWhite, true, false, 80.7f, 60.2f},
                      Case{"red and blue swapped, faded", 150, 1.2f, kFaded, true, false, 79.6f, 61.1f, true},
                      Case{"red and blue swapped, copied", 40, 0.8f, kWhite, false, true, 80.4f, 60.4f, true}),
    [](const ::testing::TestParamInfo<Case>& i) { return "case" + std::to_string(i.index); });

// What it does not do as SDL would, it leaves untouched for SDL to draw.
TEST(SpanFillEdges, RefusesWhatSdlWouldDrawDifferently) {
  std::vector<Uint32> screen(16 * 16, 0x11223344u), tex(8 * 8, 0xffffffffu);
  const sb::detail::SpanPicture target{reinterpret_cast<Uint8*>(screen.data()), 16 * 4, 16, 16};
  const sb::detail::SpanPicture source{reinterpret_cast<Uint8*>(tex.data()), 8 * 4, 8, 8};
  const SDL_Color w{255, 255, 255, 255}, red{255, 0, 0, 255};
  const SDL_Vertex a{{1, 1}, w, {0, 0}}, b{{14, 2}, w, {1, 0}}, c{{3, 13}, w, {0, 1}};
  EXPECT_FALSE(sb::detail::spanTriangle(target, source, a, b, {{3, 13}, red, {0, 1}}, true)) << "corners of other colours";
  EXPECT_FALSE(sb::detail::spanTriangle(target, source, a, b, {{3, 1e7f}, w, {0, 1}}, true)) << "a corner far away";
  EXPECT_FALSE(sb::detail::spanTriangle(target, source, a, b, {{3, 13}, w, {0, 1.5f}}, true)) << "past the texture";
  EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](Uint32 p) { return p == 0x11223344u; }));
  EXPECT_TRUE(sb::detail::spanTriangle(target, source, a, b, {{1, 1}, w, {0, 1}}, true)) << "flat: nothing to draw";
  EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](Uint32 p) { return p == 0x11223344u; }));
  EXPECT_TRUE(sb::detail::spanTriangle(target, source, a, b, c, true));
  EXPECT_EQ(screen[5 * 16 + 5], 0xffffffffu);
}

}  // namespace
}  // namespace sbtest
