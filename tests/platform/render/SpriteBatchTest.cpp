// Sprites drawn in runs from shared pages: the same picture as one call per sprite, in the same
// order, and the pages themselves.
#include <algorithm>
#include <cstdlib>

#include "platform/render/RenderFixture.h"
#include "platform/render/detail/AtlasPages.h"
#include "platform/render/detail/SpriteLibraryImpl.h"
#include "platform/render/detail/WindowImpl.h"

namespace sbtest {
namespace {

int largestDifference(const sb::Image& a, const sb::Image& b) {
  EXPECT_EQ(a.rgba.size(), b.rgba.size());
  if (a.rgba.size() != b.rgba.size()) return 256;
  int worst = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
  return worst;
}

struct Zoom {
  const char* what;
  float halfHeight;  // the zoom: sprites of several sizes (pages) and places between pixels
  bool runs;         // some sprites next to each other share a page
};

class BatchedPicture : public RenderTest, public ::testing::WithParamInterface<Zoom> {
 protected:
  // Turned, mirrored, tinted, see-through and opaque sprites at places between pixels, two
  // sizes (so two pages) taking turns, a line between sprites of one page, the backdrop's
  // layer, one cut at the screen's edge and one upright: every way a run could go wrong.
  void build() {
    int order = 0;
    auto add = [&](const char* name, sb::Vec2 at, sb::Vec2 size, float turn, const std::string& layer = "Default") {
      auto& s = sprite(name, at, layer, order++, size);
      s.transform().setLocalRotation(turn);
      return &s;
    };
    add("halves", {-4.3f, 3.1f}, {3, 2}, 12.5f, "Background");
    add("topbottom", {3.7f, 2.9f}, {2, 2}, -40, "Background")->color = {1, 1, 1, 0.6f};
    for (int i = 0; i < 6; ++i) {
      const float x = -5.6f + 2.1f * static_cast<float>(i) + 0.013f * static_cast<float>(i);
      auto* s = add(i % 2 ? "halves" : "topbottom", {x, 0.37f}, i % 3 ? sb::Vec2{1.3f, 2.2f} : sb::Vec2{0.6f, 0.9f},
                    17.0f * static_cast<float>(i + 1));
      s->flipX = i % 2 == 0;
      if (i == 3) s->color = {0.3f, 0.9f, 0.5f, 1};
      if (i == 4) s->color = {1, 0.4f, 0.2f, 0.45f};
    }
    add("red", {0.2f, -2.1f}, {2, 1}, 33);
    sb::Object& rope = scene->createObject("Rope");
    auto& line = rope.add<sb::LineDrawer>();
    line.points = {{-1.5f, -2.6f}, {1.9f, -1.4f}};
    line.startWidth = line.endWidth = 0.3f;
    line.startColor = line.endColor = {0, 0, 1, 1};
    line.order = order++;
    add("red", {0.9f, -1.7f}, {1.2f, 1}, -21);  // over the line, from the page the first one used
    add("green", {6.4f, -3.9f}, {2, 2}, 25);      // past the screen's corner: cut
    add("white", {-2.5f, -3.3f}, {1, 1}, 0)->color = {0.5f, 0.5f, 1, 1};  // upright
    auto* kept = add("halves", {5, -1}, {1.5f, 1.5f}, 180, "Front");
    kept->keepUpright = true;
  }
};

TEST_P(BatchedPicture, MatchesOneCallPerSprite) {
  build();
  camera->halfHeight = GetParam().halfHeight;
  renderer->setBatchSprites(false);
  frame();
  const sb::Image single = window->capture();
  const long callsBefore = renderer->spriteBatchCalls(), batchedBefore = renderer->spritesBatched();
  renderer->setBatchSprites(true);
  frame();
  const sb::Image batched = window->capture();
  EXPECT_EQ(largestDifference(single, batched), 0) << GetParam().what;
  const long calls = renderer->spriteBatchCalls() - callsBefore, quads = renderer->spritesBatched() - batchedBefore;
  EXPECT_GT(quads, 0) << GetParam().what;
  if (GetParam().runs) {
    EXPECT_GT(quads, calls) << GetParam().what << ": runs of more than one sprite";
  }
  // The kept backdrop drawn afresh from pages equals itself drawn sprite by sprite.
  renderer->setCacheBackground(false);
  frame();
  EXPECT_EQ(largestDifference(single, window->capture()), 0) << GetParam().what << " without the kept backdrop";
}

INSTANTIATE_TEST_SUITE_P(Zooms, BatchedPicture,
                         ::testing::Values(Zoom{"far", 5, true}, Zoom{"near", 2.7f, false}, Zoom{"further", 9.3f, true}));

// A quad cut at the screen's edge or lined up with it goes the old way, and must not jump ahead
// of the run before it: the second red sprite lands over the blue line drawn after the first.
TEST_F(RenderTest, ARunEndsWhereAnythingElseIsDrawn) {
  auto& first = sprite("red", {0, 0}, "Default", 0, {2, 2});
  first.transform().setLocalRotation(20);
  sb::Object& rope = scene->createObject("Rope");
  auto& line = rope.add<sb::LineDrawer>();
  line.points = {{-2, 0}, {2, 0}};
  line.startWidth = line.endWidth = 0.4f;
  line.startColor = line.endColor = {0, 0, 1, 1};
  line.order = 1;
  auto& second = sprite("green", {1.2f, 0}, "Default", 2, {1, 1});
  second.transform().setLocalRotation(10);
  frame();
  EXPECT_TRUE(at({-0.5f, 0}).near(kBlue)) << "the line over the first sprite " << at({-0.5f, 0});
  EXPECT_TRUE(at({1.2f, 0}).near(kGreen)) << "the second sprite over the line " << at({1.2f, 0});
  EXPECT_TRUE(at({0, 0.6f}).near(kRed)) << at({0, 0.6f});
}

class AtlasPagesTest : public RenderTest {
 protected:
  SDL_Renderer* sdl() { return sprites->impl().window->impl().renderer; }
  SDL_Surface* picture(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }
};

TEST_F(AtlasPagesTest, SlotsAreReusedAndAnEmptyPageGoes) {
  sb::detail::AtlasPages pages;
  SDL_Surface* small = picture(20, 30);  // a 32 slot
  SDL_Surface* big = picture(200, 100);  // a 256 slot: another page
  SDL_Surface* huge = picture(sb::detail::AtlasPages::kMaxSide + 1, 10);
  const int a = pages.place(sdl(), small, SDL_PIXELFORMAT_ARGB8888);
  const int b = pages.place(sdl(), small, SDL_PIXELFORMAT_ARGB8888);
  const int c = pages.place(sdl(), big, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_EQ(pages.place(sdl(), huge, SDL_PIXELFORMAT_ARGB8888), -1) << "too big for a page";
  ASSERT_TRUE(a >= 0 && b >= 0 && c >= 0);
  EXPECT_EQ(pages.pageCount(), 2);
  const sb::detail::AtlasSpot sa = pages.spot(a), sb = pages.spot(b), sc = pages.spot(c);
  EXPECT_EQ(sa.page, sb.page);
  EXPECT_NE(sa.page, sc.page);
  constexpr float kSide = sb::detail::AtlasPages::kPageSide;
  EXPECT_FLOAT_EQ((sa.u1 - sa.u0) * kSide, 20);
  EXPECT_FLOAT_EQ((sa.v1 - sa.v0) * kSide, 30);
  EXPECT_FLOAT_EQ(sa.u0 * kSide, 1) << "inside its border";
  EXPECT_GE(std::abs(sb.u0 - sa.u0) * kSide, 34) << "apart by a slot and its border";
  pages.release(a);
  const int d = pages.place(sdl(), small, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_FLOAT_EQ(pages.spot(d).u0, sa.u0) << "the freed slot is taken again";
  pages.release(c);
  EXPECT_EQ(pages.pageCount(), 1);
  pages.release(b);
  pages.release(d);
  EXPECT_EQ(pages.pageCount(), 0);
  EXPECT_EQ(pages.bytes(), 0u);
  SDL_FreeSurface(small);
  SDL_FreeSurface(big);
  SDL_FreeSurface(huge);
}

}  // namespace
}  // namespace sbtest
