// Line drawers: quads that cover the pixels between their points, with widths and colours
// running from start to end.
#include "platform/render/RenderFixture.h"

namespace sbtest {
namespace {

class LineTest : public RenderTest {
 protected:
  // Makes a line of one width and colour. The reference returned is to the component on the new
  // object, so a test can still change its ends, layer or order before drawing.
  sb::LineDrawer& line(std::vector<sb::Vec2> points, float width, sb::Color color) {
    auto& l = scene->createObject("Line").add<sb::LineDrawer>();
    l.points = std::move(points);
    l.startWidth = l.endWidth = width;
    l.startColor = l.endColor = color;
    return l;
  }
};

TEST_F(LineTest, QuadCoversThePixelsBetweenItsPoints) {
  line({{-3, 0}, {3, 0}}, 0.5f, {0, 1, 0, 1});
  line({{-3, -3}, {3, 3}}, 0.3f, {1, 0, 0, 1});
  frame();
  // A width of 0.5 reaches 0.25 to either side, so 0.2 is inside and 0.45 outside.
  for (float x : {-2.9f, -1.5f, 0.7f, 2.9f}) {
    EXPECT_TRUE(at({x, 0.2f}).near(kGreen)) << x << " " << at({x, 0.2f});
    EXPECT_TRUE(at({x, -0.2f}).near(kGreen)) << x << " " << at({x, -0.2f});
    EXPECT_TRUE(at({x, 0.45f}).near(kSky)) << "wider than its width at " << x;
  }
  EXPECT_TRUE(at({3.3f, 0}).near(kSky)) << "longer than its points";
  // The diagonal: on it, and off it across its width.
  for (float t : {-2.5f, -1.0f, 1.2f, 2.5f}) {
    EXPECT_TRUE(at({t, t}).near(kRed)) << t << " " << at({t, t});
    // This point is about 0.57 from the diagonal, well past its half width of 0.15.
    EXPECT_TRUE(at({t + 0.4f, t - 0.4f}).near(kSky)) << t;
  }
}

TEST_F(LineTest, WidthAndColourRunFromStartToEnd) {
  auto& l = line({{-4, 0}, {0, 0}, {4, 0}}, 1, {1, 0, 0, 1});
  l.startWidth = 2;
  l.endWidth = 0.2f;
  l.endColor = {0, 0, 1, 1};
  frame();
  // At x = -3.8 the width is still about 1.96, so the line reaches 0.98 up and covers y = 0.8. At
  // x = 3.8 it has shrunk to about 0.25.
  EXPECT_TRUE(at({-3.8f, 0.8f}).near(kRed, 30)) << at({-3.8f, 0.8f});
  EXPECT_TRUE(at({3.8f, 0.8f}).near(kSky)) << "the end is thin";
  EXPECT_TRUE(at({3.9f, 0}).near(kBlue, 30)) << at({3.9f, 0});
  // Half way along the length (the middle point) the colour is half way.
  EXPECT_TRUE(at({0.05f, 0}).near({128, 0, 127}, 16)) << at({0.05f, 0});
}

// A single point, two coinciding points and an empty list leave no direction to build a quad
// along.
TEST_F(LineTest, TooFewPointsOrNoLengthDrawNothing) {
  line({{0, 0}}, 1, {1, 1, 1, 1});
  line({{1, 1}, {1, 1}}, 1, {1, 1, 1, 1});
  line({}, 1, {1, 1, 1, 1});
  frame();
  EXPECT_TRUE(at({0, 0}).near(kSky));
  EXPECT_TRUE(at({1, 1}).near(kSky));
  EXPECT_EQ(renderer->drawnLastFrame(), 0);
}

// The sprites' orders of 99 and -99 work against the expected result, so only the layers can
// explain it.
TEST_F(LineTest, LinesSortWithSpritesByLayer) {
  auto& l = line({{-3, 0}, {3, 0}}, 1, {0, 0, 1, 1});
  l.layer = "Front";
  sprite("red", {0, 0}, "Default", 99);
  auto& under = line({{-3, 2}, {3, 2}}, 1, {0, 0, 1, 1});
  under.layer = "Background";
  sprite("red", {0, 2}, "Default", -99);
  frame();
  EXPECT_TRUE(at({0, 0}).near(kBlue)) << "a line on a higher layer covers the sprite";
  EXPECT_TRUE(at({0, 2}).near(kRed)) << "a sprite on a higher layer covers the line";
}

}  // namespace
}  // namespace sbtest
