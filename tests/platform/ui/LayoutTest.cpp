/*
 * Checks where UI rectangles land on screen, first with bare Canvas and RectTransform objects and
 * then through a scene with a UiSystem. The bare tests take a scale factor from the canvas for a
 * screen size and pass it to the rectangle's placement, so the arithmetic is tested without any
 * tree. The scene tests build parents and children, call layout(), and then read the screen
 * rectangles, node order and mirroring it leaves behind. Transforms measure y upward from the
 * parent's bottom, while the expected screen rectangles count y downward from the top.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace sb {
namespace {

::testing::AssertionResult near(const Rect& got, const Rect& want) {
  // The tolerance is a thousandth of a pixel. A NaN in any field makes its comparison false, so
  // such a rectangle is reported as a failure.
  const float e = 1e-3f;
  if (std::fabs(got.x - want.x) < e && std::fabs(got.y - want.y) < e && std::fabs(got.w - want.w) < e &&
      std::fabs(got.h - want.h) < e)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got {" << got.x << ", " << got.y << ", " << got.w << ", " << got.h
                                       << "}, want {" << want.x << ", " << want.y << ", " << want.w << ", "
                                       << want.h << "}";
}

// A 1920 x 1080 canvas that follows the screen width: 1920 x 1080 is 1:1, 960 x 1080 halves
// every length and leaves a canvas 2160 units tall.
struct PlacementCase {
  const char* name;
  // Anchors and pivot are fractions, of the parent and of the rectangle itself; position and size
  // are in canvas units.
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Rect atFullHd;     // on 1920 x 1080
  Rect atNarrow;     // on 960 x 1080
};

// In the first row the rectangle's bottom is 20 units above the screen's bottom, so its top is at
// 1080 - 20 - 50 = 1010; at half scale that becomes 1080 - 10 - 25 = 1045. In the stretched row
// the narrow screen gives 960 - 40 * 0.5 = 940 wide with 10 pixels on each side: the anchors
// follow the real screen, and only the units are scaled.
const PlacementCase kPlacements[] = {
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
     {10, 1010, 100, 50}, {5, 1045, 50, 25}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50},
     {1810, 20, 100, 50}, {905, 10, 50, 25}},
    {"centre, pivot in the middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100},
     {960, 490, 200, 100}, {480, 515, 100, 50}},
    {"stretched both ways with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20},
     {20, 10, 1880, 1060}, {10, 5, 940, 1070}},
    {"bar stretched along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 100},
     {0, 950, 1920, 100}, {0, 1015, 960, 50}},
    {"column stretched down the left, offset right", {0, 0}, {0, 1}, {0, 0.5f}, {50, 0}, {80, 0},
     {50, 0, 80, 1080}, {25, 0, 40, 1080}},
};

TEST(LayoutTest, AnchoredRectsLandWhereTheirAnchorsSayOnTwoScreens) {
  Canvas canvas;
  // Zero makes the factor depend on width alone, so the narrow screen gives 960 / 1920 = 0.5
  // although its height is unchanged.
  canvas.matchWidthOrHeight = 0;
  for (const auto& c : kPlacements) {
    SCOPED_TRACE(c.name);
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    for (auto [w, h, want] : {std::tuple{1920, 1080, c.atFullHd}, std::tuple{960, 1080, c.atNarrow}}) {
      const float k = canvas.scaleFactor(w, h);
      const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
      EXPECT_TRUE(near(rt.place(screen, {k, k}), want)) << w << " x " << h;
    }
  }
}

TEST(LayoutTest, CanvasScaleBlendsWidthAndHeightRatios) {
  struct {
    // 0 follows the width ratio and 1 the height ratio. At 3840 x 1080 the ratios are 2 and 1, and
    // halfway between them the factor is sqrt(2), about 1.414, not 1.5: the blend multiplies
    // powers of the ratios instead of averaging them.
    float match;
    int w, h;
    float factor;
  } cases[] = {
      {0, 3840, 1080, 2}, {1, 3840, 1080, 1}, {0.5f, 3840, 1080, std::sqrt(2.0f)}, {0.5f, 960, 540, 0.5f},
      {1, 1920, 540, 0.5f},
  };
  for (const auto& c : cases) {
    Canvas canvas;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(c.w, c.h), c.factor, 1e-5) << c.match << " " << c.w << "x" << c.h;
  }
}

struct UiLayoutTest : ::testing::Test {
  Scene scene{"Test"};
  Camera* camera = nullptr;
  void SetUp() override {
    scene.addSystem<InputSystem>();
    scene.addSystem<UiSystem>();
    camera = &scene.createObject("Main Camera").add<Camera>();
    camera->setScreenSize(960, 540);  // half the reference size
  }
  static RectTransform& rect(Object& o, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    // The component is returned so a test can change its scale later and read its screenRect().
    auto& rt = o.add<RectTransform>();
    rt.anchorMin = aMin;
    rt.anchorMax = aMax;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
  }
};

TEST_F(UiLayoutTest, NestedRectsFollowTheirParentsAndTheirScale) {
  Object& root = scene.createObject("Canvas");
  root.add<Canvas>();
  Object& panel = scene.createObject("Panel", &root);
  // 400 x 200 units hanging from the top-left corner, 100 right and 50 down, scaled twice.
  auto& panelRect = rect(panel, {0, 1}, {0, 1}, {0, 1}, {100, -50}, {400, 200});
  // The scale of 2 cancels the half-size screen, so 400 x 200 units become 400 x 200 pixels, while
  // the offset is only halved, to (50, 25). The pivot is the top-left corner, so the growth goes
  // right and down.
  panelRect.scale = {2, 2};
  Object& fill = scene.createObject("Fill", &panel);
  auto& fillRect = rect(fill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  Object& hidden = scene.createObject("Hidden", &panel);
  rect(hidden, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  hidden.setActive(false);

  auto& ui = scene.system<UiSystem>();
  scene.frame(0.02f);
  ui.layout();
  EXPECT_TRUE(near(panelRect.screenRect(), {50, 25, 400, 200}));
  // 10 units of margin inside a parent scaled 2x on a half-size screen: 10 pixels.
  EXPECT_TRUE(near(fillRect.screenRect(), {60, 35, 380, 180}));
  // Nodes are listed with parents ahead of their children, and an inactive object gets no node at
  // all.
  std::vector<std::string> order;
  for (const UiNode& n : ui.nodes()) order.push_back(n.object->name());
  EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "Panel", "Fill"}));
  EXPECT_EQ(ui.node(hidden), nullptr);

  camera->setScreenSize(1920, 1080);
  // No frame runs in between: layout() by itself must pick up the new screen size. The factor is
  // now 1, so the panel is 800 x 400 at (100, 50) and the 10-unit margin doubles to 20 pixels.
  ui.layout();
  EXPECT_TRUE(near(fillRect.screenRect(), {120, 70, 760, 360}));

  // Between frames the nodes must not name an object that went at the end of the last one.
  scene.destroy(&fill);
  // The destroyed object is gone once this frame has ended. layout() is deliberately not called
  // afterwards, since the node list must already be right.
  scene.frame(0.02f);
  order.clear();
  for (const UiNode& n : ui.nodes()) order.push_back(n.object->name());
  EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "Panel"}));
}

TEST_F(UiLayoutTest, NegativeScaleKeepsTheRectAndMirrorsWhatIsBelowIt) {
  Object& root = scene.createObject("Canvas");
  root.add<Canvas>();
  Object& arrow = scene.createObject("Arrow", &root);
  auto& arrowRect = rect(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  Object& icon = scene.createObject("Icon", &arrow);
  rect(icon, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& ui = scene.system<UiSystem>();
  ui.layout();
  // Kept as a copy, because the next layout() writes the arrow's rectangle again.
  const Rect upright = arrowRect.screenRect();
  arrowRect.scale = {1, -1};  // the inventory button's flip
  ui.layout();
  // Flipped about its centre pivot, the square covers the same area, and its width and height stay
  // positive; the flip is reported only through the node's mirror.
  EXPECT_TRUE(near(arrowRect.screenRect(), upright));
  EXPECT_EQ(ui.node(arrow)->mirror, (Vec2{1, -1}));
  EXPECT_EQ(ui.node(icon)->mirror, (Vec2{1, -1})) << "children turn over with it";
  arrowRect.scale = {-1, -1};
  ui.layout();
  // The icon has no scale of its own, so both signs come from its parent.
  EXPECT_EQ(ui.node(icon)->mirror, (Vec2{-1, -1}));
}

}  // namespace
}  // namespace sb
