// The UI over the world: canvases by sort order, tinted images, labels with real letters.
#include "platform/render/RenderFixture.h"
#include "common/LogCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace sbtest {
namespace {

class UiDrawTest : public RenderTest {
 protected:
  // A canvas laid out one canvas unit per pixel on the test screen.
  sb::Object& canvas(int sortOrder) {
    sb::Object& o = scene->createObject("Canvas");
    auto& c = o.add<sb::Canvas>();
    c.referenceResolution = {static_cast<float>(kW), static_cast<float>(kH)};
    c.sortOrder = sortOrder;
    return o;
  }
  // A rect centred on the screen, offset by `at` canvas units (y up).
  sb::Object& panel(sb::Object& parent, sb::Vec2 size, sb::Vec2 at, const std::string& sprite, sb::Color tint) {
    sb::Object& o = scene->createObject("Panel", &parent);
    auto& r = o.add<sb::RectTransform>();
    r.sizeDelta = size;
    r.anchoredPosition = at;
    auto& img = o.add<sb::UiImage>();
    img.sprite = {sprite};
    img.tint = tint;
    return o;
  }
  Rgb screenAt(int x, int y) const { return pixelOf(window->capture(), x, y); }
  // Nearly black pixels (the ink of black letters; the sky is lighter) in a screen rectangle.
  int darkPixels(int x0, int y0, int x1, int y1) const {
    const sb::Image img = window->capture();
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb c = pixelOf(img, x, y);
        n += c.r + c.g + c.b < 60 ? 1 : 0;
      }
    return n;
  }
};

TEST_F(UiDrawTest, ImagesDrawOverTheWorldWithTheirTint) {
  sprite("green", {0, 0}, "ui", 1000);
  sb::Object& c = canvas(0);
  panel(c, {100, 50}, {0, 0}, "white", {1, 0, 0, 1});
  panel(c, {40, 40}, {100, 0}, "", {0, 0, 1, 1});  // no sprite: a plain tinted panel
  frame();
  EXPECT_TRUE(screenAt(kW / 2, kH / 2).near(kRed)) << screenAt(kW / 2, kH / 2);
  EXPECT_TRUE(screenAt(kW / 2 - 45, kH / 2 + 20).near(kRed));
  EXPECT_TRUE(screenAt(kW / 2 + 100, kH / 2).near(kBlue)) << screenAt(kW / 2 + 100, kH / 2);
  // The world sprite under the panel (48 pixels square, even on the top world layer) is hidden.
  EXPECT_TRUE(screenAt(kW / 2 + 125, kH / 2 - 25).near(kSky));
}

TEST_F(UiDrawTest, HigherSortOrderDrawsOnTopWhateverTheCreationOrder) {
  sb::Object& top = canvas(5);
  panel(top, {60, 60}, {0, 0}, "red", {1, 1, 1, 1});
  sb::Object& bottom = canvas(-1);
  panel(bottom, {200, 200}, {0, 0}, "green", {1, 1, 1, 1});
  frame();
  EXPECT_TRUE(screenAt(kW / 2, kH / 2).near(kRed));
  EXPECT_TRUE(screenAt(kW / 2 + 80, kH / 2).near(kGreen));
}

TEST_F(UiDrawTest, DisabledImagesAndInactiveObjectsDoNotDraw) {
  sb::Object& c = canvas(0);
  sb::Object& hidden = panel(c, {60, 60}, {-80, 0}, "red", {1, 1, 1, 1});
  hidden.get<sb::UiImage>()->setEnabled(false);
  sb::Object& off = panel(c, {60, 60}, {80, 0}, "red", {1, 1, 1, 1});
  off.setActive(false);
  frame();
  EXPECT_TRUE(screenAt(kW / 2 - 80, kH / 2).near(kSky));
  EXPECT_TRUE(screenAt(kW / 2 + 80, kH / 2).near(kSky));
}

TEST_F(UiDrawTest, LabelsDrawLettersInTheirColourInsideTheirRect) {
  sb::Object& c = canvas(0);
  sb::Object& box = panel(c, {200, 60}, {0, 0}, "white", {1, 1, 1, 1});
  auto& label = box.add<sb::Label>();
  label.text = "WWW";
  label.fontSize = 40;
  label.color = {0, 0, 0, 1};
  label.alignment = sb::Label::Alignment::MiddleLeft;
  frame();
  const int x0 = kW / 2 - 100, y0 = kH / 2 - 30;
  // Left aligned: ink in the left half, none in the right third.
  EXPECT_GT(darkPixels(x0, y0, x0 + 100, y0 + 60), 200);
  EXPECT_EQ(darkPixels(x0 + 140, y0, x0 + 200, y0 + 60), 0);
  EXPECT_EQ(darkPixels(0, 0, kW, y0 - 1), 0) << "no ink above the rect";

  label.alignment = sb::Label::Alignment::MiddleRight;
  frame();
  EXPECT_EQ(darkPixels(x0, y0, x0 + 60, y0 + 60), 0);
  EXPECT_GT(darkPixels(x0 + 100, y0, x0 + 200, y0 + 60), 200);
}

// A label that would run past its rect's sides is drawn smaller when it is to fit, and spills
// over otherwise.
TEST_F(UiDrawTest, ALabelShrinksToFitItsWidthWhenAskedTo) {
  sb::Object& c = canvas(0);
  sb::Object& box = panel(c, {100, 40}, {0, 0}, "", {1, 1, 1, 0});
  auto& label = box.add<sb::Label>();
  label.text = "Army helmet";
  label.fontSize = 30;
  label.color = {0, 0, 0, 1};
  const int x0 = kW / 2 - 50, y0 = kH / 2 - 20;
  frame();
  EXPECT_GT(darkPixels(0, 0, x0, kH) + darkPixels(x0 + 100, 0, kW, kH), 0) << "it spills over";
  label.shrinkToFit = true;
  frame();
  EXPECT_EQ(darkPixels(0, 0, x0, kH) + darkPixels(x0 + 100, 0, kW, kH), 0) << "within the sides";
  EXPECT_GT(darkPixels(x0, y0, x0 + 100, y0 + 40), 100) << "and still there";
  // Text that fits keeps its size.
  label.text = "Axe";
  frame();
  const int axe = darkPixels(x0, y0, x0 + 100, y0 + 40);
  label.shrinkToFit = false;
  frame();
  EXPECT_EQ(darkPixels(x0, y0, x0 + 100, y0 + 40), axe);
}

TEST_F(UiDrawTest, MissingFontSaysSoOnceAndDrawsNoText) {
  sbtest::LogCapture log;
  renderer->setFontPath("/nonexistent/NoSuchFont.ttf");
  sb::Object& c = canvas(0);
  sb::Object& box = panel(c, {200, 60}, {0, 0}, "white", {1, 1, 1, 1});
  auto& label = box.add<sb::Label>();
  label.text = "Hello";
  label.color = {0, 0, 0, 1};
  frame();
  frame();
  EXPECT_EQ(darkPixels(kW / 2 - 100, kH / 2 - 30, kW / 2 + 100, kH / 2 + 30), 0);
  int messages = 0;
  for (const std::string& line : log.lines()) messages += line.find("NoSuchFont.ttf") != std::string::npos ? 1 : 0;
  EXPECT_EQ(messages, 1);
  EXPECT_TRUE(log.has({"fonts-dejavu-core"}));
}

// Scaled pictures stretched once and kept, and opaque ones copied without blending, land the
// pixels SDL's own scaled, blended copy gives: a soft-edged picture and an opaque one at
// several sizes (the same picture at two sizes on one screen), tinted opaquely and see-through,
// mirrored, plain fills, and the same pictures as world sprites, upright and turned.
TEST_F(UiDrawTest, StretchedAndUnblendedCopiesMatchSdlsOwn) {
  sprites->addSvg("soft", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64' width='64' height='64'>"
                          "<circle cx='32' cy='32' r='28' fill='#ffcc00' fill-opacity='0.7'/></svg>");
  sprite("halves", {-3, 2}, "Default", 0, {2.3f, 1.7f});
  sprite("soft", {3, 2}, "Default", 0, {3.1f, 2.2f});
  sprite("halves", {-3, -2}, "Default", 0, {2, 2}).transform().setLocalRotation(25);
  sprite("halves", {0, -2}, "Default", 1, {1.5f, 1.5f}).color = {1, 1, 1, 0.6f};
  sb::Object& c = canvas(0);
  panel(c, {90, 37}, {-100, 60}, "halves", {1, 1, 1, 1});
  panel(c, {51, 70}, {-20, 60}, "halves", {0.5f, 1, 1, 1});
  panel(c, {77, 41}, {60, 60}, "soft", {1, 1, 1, 1});
  panel(c, {30, 90}, {120, 40}, "soft", {0.2f, 0.6f, 1, 0.8f});
  panel(c, {65, 33}, {-80, -70}, "topbottom", {1, 1, 1, 0.5f});
  panel(c, {50, 20}, {0, -70}, "", {0.9f, 0.3f, 0.1f, 1});
  panel(c, {50, 20}, {10, -80}, "", {0.1f, 0.3f, 0.9f, 0.5f});
  sb::Object& mirrored = panel(c, {70, 45}, {90, -60}, "halves", {1, 1, 1, 1});
  mirrored.get<sb::RectTransform>()->scale = {-1, 1};
  auto draw = [&](bool shortCuts) {
    renderer->setClipToScreen(shortCuts);
    renderer->setUnblendedOpaque(shortCuts);
    frame();
    frame();  // the second frame copies what the first stretched
    return window->capture();
  };
  const sb::Image sdl = draw(false);
  const sb::Image ours = draw(true);
  ASSERT_EQ(sdl.rgba.size(), ours.rgba.size());
  // SDL blends a see-through picture onto a blank one before it scales it, so its soft edges
  // may round a level or two apart from one scaled first; a wrong size, place, tint or blend
  // is far more than that.
  int worst = 0;
  for (std::size_t i = 0; i < sdl.rgba.size(); ++i) worst = std::max(worst, std::abs(sdl.rgba[i] - ours.rgba[i]));
  EXPECT_LE(worst, 2);
  // And the picture is the one asked for, not two blank ones alike.
  EXPECT_TRUE(screenAt(kW / 2 - 35, kH / 2 - 60).near({128, 0, 0}, 4)) << screenAt(kW / 2 - 35, kH / 2 - 60);
  EXPECT_TRUE(screenAt(kW / 2 - 10, kH / 2 + 65).near({230, 77, 26}, 4)) << screenAt(kW / 2 - 10, kH / 2 + 65);
}

// The UI kept in one picture with the backdrop (what nothing in the world comes near) is the
// very picture drawn afresh, and follows every change: a world sprite moving under a panel and
// away again, a tint, a label's text, a panel moving, the backdrop under it changing, the font.
TEST_F(UiDrawTest, UiKeptWithTheBackdropMatchesAFreshPictureAndFollowsEveryChange) {
  sprite("halves", {0, -3}, "Background", 0, {12, 2});
  auto& mover = sprite("red", {-5, 3.5f}, "Default", 0, {1, 1});
  sb::Object& c = canvas(0);
  sb::Object& left = panel(c, {80, 60}, {-100, 60}, "soft", {1, 1, 1, 0.8f});
  sb::Object& right = panel(c, {70, 50}, {100, 60}, "", {0.1f, 0.2f, 0.3f, 0.6f});
  auto& caption = right.add<sb::Label>();
  caption.text = "12";
  caption.fontSize = 20;
  sprites->addSvg("soft", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64' width='64' height='64'>"
                          "<circle cx='32' cy='32' r='28' fill='#ffcc00' fill-opacity='0.7'/></svg>");
  expectKeptPictureIsFresh("the first frame");
  mover.transform().setPosition(sb::Vec2{-4.2f, 2.5f});  // under the left panel
  expectKeptPictureIsFresh("a sprite moved under a panel");
  mover.transform().setPosition(sb::Vec2{0, 0});
  expectKeptPictureIsFresh("the sprite moved away");
  left.get<sb::UiImage>()->tint = {0.3f, 1, 0.5f, 1};
  expectKeptPictureIsFresh("a tint");
  caption.text = "13";
  expectKeptPictureIsFresh("a label's text");
  right.get<sb::RectTransform>()->anchoredPosition = {60, -40};
  expectKeptPictureIsFresh("a panel moved");
  cameraObject->transform().setPosition(sb::Vec2{0.5f, -1});
  expectKeptPictureIsFresh("the camera moved the backdrop");
  sbtest::LogCapture log;
  renderer->setFontPath("no-such-font.ttf");  // every text picture goes at once; labels blank
  expectKeptPictureIsFresh("the font changed");
}

// A picture the world reaches is drawn over the world, and so is a later one overlapping it (or
// it would end up under it); the rest still goes with the kept backdrop.
TEST_F(UiDrawTest, UiTheWorldReachesGoesOverItWithoutTakingTheRestAlong) {
  sprite("halves", {0, -3}, "Background", 0, {12, 2});
  sprite("red", {-4.2f, 2.5f}, "Default", 0, {1, 1});
  sb::Object& c = canvas(0);
  panel(c, {80, 60}, {-100, 60}, "", {0.9f, 0.1f, 0.1f, 1});  // over the red sprite
  panel(c, {80, 60}, {-40, 60}, "", {0.1f, 0.9f, 0.1f, 1});   // overlaps the first
  panel(c, {70, 50}, {100, -60}, "", {0.1f, 0.2f, 0.9f, 1});  // far from both
  expectKeptPictureIsFresh("the first frame");
  EXPECT_EQ(renderer->uiOverWorldLastFrame(), 2);
  EXPECT_TRUE(screenAt(kW / 2 - 70, kH / 2 - 60).near({26, 230, 26}, 4)) << screenAt(kW / 2 - 70, kH / 2 - 60);
}

// The layers behind Default are scenery, kept with the backdrop: a button that only the ground
// reaches is kept with them too, and the kept picture still follows the ground when it moves.
TEST_F(UiDrawTest, SceneryBehindDefaultIsKeptAndSoIsTheUiOnlyItReaches) {
  static const sb::DrawLayers withGround{{"Background", "Back", "Default", "ui"}};
  renderer->use(*window, *sprites, withGround);
  sprite("halves", {0, -3}, "Background", 0, {12, 2});
  auto& ground = sprite("green", {0, -4.5f}, "Back", 0, {14, 1});
  sprite("red", {3, 0}, "Default", 0, {1, 1});
  sb::Object& c = canvas(0);
  panel(c, {80, 40}, {-100, -100}, "", {0.9f, 0.1f, 0.1f, 1});  // a button over the ground
  expectKeptPictureIsFresh("the first frame");
  EXPECT_EQ(renderer->uiOverWorldLastFrame(), 0);
  ground.transform().setPosition(sb::Vec2{0.5f, -4.4f});
  expectKeptPictureIsFresh("the ground moved");
  EXPECT_EQ(renderer->uiOverWorldLastFrame(), 0);
  EXPECT_TRUE(screenAt(kW / 2 - 100, kH - 2).near({230, 26, 26}, 4)) << screenAt(kW / 2 - 100, kH - 2);
}

}  // namespace
}  // namespace sbtest
