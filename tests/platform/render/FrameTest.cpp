// Whole frames drawn headless: screenshots hold the sprites where the camera puts them, in
// their colours, facing the way their transforms say.
#include "platform/render/RenderFixture.h"
#include "common/LogCapture.h"
#include "common/TempDir.h"

namespace sbtest {
namespace {

sb::Vec2 screenOf(const sb::Camera& cam, sb::Vec2 world) { return cam.worldToScreen(world); }

// Pixels of `cut` that match no pixel of `whole` within one pixel of theirs. SDL picks texels by
// whole pixels from where a quad starts, so a cut quad may take a texel boundary one pixel
// earlier or later; anything else (a missing piece, a seam blended twice, a wrong colour, a
// picture moved) has no match among the neighbours. `between`: a colour between those of the
// neighbours matches too, for a smoothed picture that a cut moves by part of a pixel.
int unmatchedPixels(const sb::Image& whole, const sb::Image& cut, bool between = false) {
  EXPECT_EQ(whole.rgba.size(), cut.rgba.size());
  if (whole.rgba.size() != cut.rgba.size()) return -1;
  int unmatched = 0;
  for (int y = 0; y < cut.height; ++y)
    for (int x = 0; x < cut.width; ++x) {
      const Rgb c = pixelOf(cut, x, y);
      bool found = false;
      Rgb lo{255, 255, 255}, hi{0, 0, 0};
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int nx = std::clamp(x + dx, 0, cut.width - 1), ny = std::clamp(y + dy, 0, cut.height - 1);
          const Rgb n = pixelOf(whole, nx, ny);
          found = c.near(n, 2);
          lo = {std::min(lo.r, n.r), std::min(lo.g, n.g), std::min(lo.b, n.b)};
          hi = {std::max(hi.r, n.r), std::max(hi.g, n.g), std::max(hi.b, n.b)};
        }
      auto within = [](int v, int a, int b) { return v >= a - 2 && v <= b + 2; };
      found = found || (between && within(c.r, lo.r, hi.r) && within(c.g, lo.g, hi.g) && within(c.b, lo.b, hi.b));
      unmatched += found ? 0 : 1;
    }
  return unmatched;
}

TEST_F(RenderTest, ScreenshotHoldsTwoSpritesOnTheirLayersOverTheBackground) {
  sprite("red", {-2, 1}, "Background");
  auto& tinted = sprite("white", {2, -1}, "Front");
  tinted.color = {0, 0, 1, 1};
  frame();

  sbtest::TempDir dir;
  const std::string path = dir.file("shot.png");
  ASSERT_TRUE(window->saveScreenshot(path));
  const sb::Image png = loadPng(path);
  ASSERT_EQ(png.width, kW);
  ASSERT_EQ(png.height, kH);

  auto pngAt = [&](sb::Vec2 world) {
    const sb::Vec2 p = screenOf(*camera, world);
    return pixelOf(png, static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_TRUE(pngAt({-2, 1}).near(kRed)) << pngAt({-2, 1});
  EXPECT_TRUE(pngAt({-2.8f, 1.8f}).near(kRed)) << "sprite covers its whole 2 x 2 size";
  EXPECT_TRUE(pngAt({2, -1}).near(kBlue)) << pngAt({2, -1});
  for (sb::Vec2 empty : {sb::Vec2{0, 0}, sb::Vec2{-2, 2.3f}, sb::Vec2{-3.3f, 1}, sb::Vec2{5, 4}, sb::Vec2{2, 0.3f}})
    EXPECT_TRUE(pngAt(empty).near(kSky)) << empty.x << "," << empty.y << " " << pngAt(empty);
}

TEST_F(RenderTest, ScreenshotBeforeAnyFrameFailsWithAMessage) {
  sbtest::LogCapture log;
  sbtest::TempDir dir;
  EXPECT_FALSE(window->saveScreenshot(dir.file("none.png")));
  EXPECT_TRUE(log.has({"none.png", "nothing has been drawn"}));
  frame();
  EXPECT_FALSE(window->saveScreenshot(dir.file("no/such/folder/x.png")));
  EXPECT_TRUE(log.has({"x.png", "could not be written"}));
}

TEST_F(RenderTest, MissingSpriteWarnsOnceAndDrawsMagenta) {
  sbtest::LogCapture log;
  sprite("noSuchSprite", {0, 0});
  sprite("noSuchSprite", {3, 0});
  frame();
  frame();
  EXPECT_TRUE(at({0, 0}).near(kMagenta)) << at({0, 0});
  EXPECT_TRUE(at({3, 0}).near(kMagenta)) << at({3, 0});
  int warnings = 0;
  for (const std::string& line : log.lines()) warnings += line.find("noSuchSprite") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

TEST_F(RenderTest, BrokenSvgWarnsOnceAndDrawsMagenta) {
  sbtest::LogCapture log;
  sprites->addSvg("junk", "this is not a picture", "junk.svg");
  sprite("junk", {0, 0});
  frame();
  frame();
  EXPECT_TRUE(at({0, 0}).near(kMagenta)) << at({0, 0});
  int warnings = 0;
  for (const std::string& line : log.lines()) warnings += line.find("junk.svg") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

TEST_F(RenderTest, EmptySpriteNameDrawsNothing) {
  sbtest::LogCapture log;
  sprite("", {0, 0});
  frame();
  EXPECT_TRUE(at({0, 0}).near(kSky));
  EXPECT_TRUE(log.lines().empty());
}

// Colours a "halves" sprite (red left, green right in its picture) and a "topbottom" one (blue
// top, red bottom) show half a unit left, right, above and below their centre; kAny where a
// sample would sit on the picture's inner edge.
inline constexpr Rgb kAny{-1, -1, -1};
struct Pose {
  const char* what;
  float scaleX, scaleY, rotation;
  bool flipX;
  Rgb halves[4];     // left, right, up, down
  Rgb topBottom[4];  // left, right, up, down
  bool keepUpright = false;
};

class SpritePose : public RenderTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(SpritePose, TransformAndFlipPlaceThePicture) {
  const Pose& p = GetParam();
  const sb::Vec2 samples[4] = {{-0.5f, 0}, {0.5f, 0}, {0, 0.5f}, {0, -0.5f}};
  for (const char* name : {"halves", "topbottom"}) {
    auto& s = sprite(name, {0, 0}, "Default", 0, {2, 2});
    s.flipX = p.flipX;
    s.keepUpright = p.keepUpright;
    s.transform().setLocalScale({p.scaleX, p.scaleY});
    s.transform().setLocalRotation(p.rotation);
    frame();
    const Rgb* expected = std::string(name) == "halves" ? p.halves : p.topBottom;
    for (int i = 0; i < 4; ++i) {
      if (expected[i] == kAny) continue;
      EXPECT_TRUE(at(samples[i]).near(expected[i])) << p.what << " " << name << " sample " << i << " " << at(samples[i]);
    }
    scene->destroy(&s.object());
    frame();
  }
}

#define X kAny
INSTANTIATE_TEST_SUITE_P(
    Poses, SpritePose,
    ::testing::Values(Pose{"plain", 1, 1, 0, false, {kRed, kGreen, X, X}, {X, X, kBlue, kRed}},
                      Pose{"flipX", 1, 1, 0, true, {kGreen, kRed, X, X}, {X, X, kBlue, kRed}},
                      Pose{"negative x scale", -1, 1, 0, false, {kGreen, kRed, X, X}, {X, X, kBlue, kRed}},
                      Pose{"flip and negative scale cancel", -1, 1, 0, true, {kRed, kGreen, X, X}, {X, X, kBlue, kRed}},
                      Pose{"negative y scale", 1, -1, 0, false, {kRed, kGreen, X, X}, {X, X, kRed, kBlue}},
                      Pose{"half turn", 1, 1, 180, false, {kGreen, kRed, X, X}, {X, X, kRed, kBlue}},
                      // Counter-clockwise: the picture's right side now faces up, its top left.
                      Pose{"quarter turn", 1, 1, 90, false, {X, X, kGreen, kRed}, {kBlue, kRed, X, X}},
                      // Kept upright, a half turn faces the other way with its top still up.
                      Pose{"half turn kept upright", 1, 1, 180, false, {kGreen, kRed, X, X}, {X, X, kBlue, kRed}, true},
                      Pose{"negative y scale kept upright", 1, -1, 0, false, {kRed, kGreen, X, X}, {X, X, kBlue, kRed},
                           true},
                      Pose{"unturned kept upright", 1, 1, 0, false, {kRed, kGreen, X, X}, {X, X, kBlue, kRed}, true}));
#undef X

TEST_F(RenderTest, ParentScaleAndPositionPlaceChildSprites) {
  sb::Object& parent = scene->createObject("Parent");
  parent.transform().setPosition(sb::Vec2{2, 1});
  parent.transform().setLocalScale({2, 2});
  sb::Object& child = scene->createObject("Child", &parent);
  child.transform().setLocalPosition({-1, 0, 0});
  auto& s = child.add<sb::SpriteRenderer>();
  s.sprite = {"red"};
  s.size = {1, 1};
  frame();
  // The child sits at world (0, 1) and is 2 x 2 world units large.
  EXPECT_TRUE(at({0, 1}).near(kRed));
  EXPECT_TRUE(at({0.85f, 1.85f}).near(kRed));
  EXPECT_TRUE(at({1.2f, 1}).near(kSky));
}

TEST_F(RenderTest, TintMultipliesThePictureAndAlphaBlends) {
  auto& under = sprite("white", {0, 0}, "Default", 0);
  under.color = {0, 1, 0, 1};
  auto& over = sprite("white", {0, 0}, "Default", 1);
  over.color = {1, 0, 0, 0.5f};
  frame();
  EXPECT_TRUE(at({0, 0}).near({128, 127, 0}, 12)) << at({0, 0});
}

TEST_F(RenderTest, NoMainCameraStillDrawsAFrame) {
  sprite("red", {0, 0});
  scene->destroy(cameraObject);
  frame();
  frame();
  ASSERT_TRUE(window->hasFrame());
  const sb::Image img = window->capture();
  EXPECT_EQ(pixelOf(img, kW / 2, kH / 2), (Rgb{0, 0, 0}));
}

TEST_F(RenderTest, OnRequestModeDrawsOnlyTheFramesAskedFor) {
  renderer->setDrawMode(sb::Renderer::DrawMode::OnRequest);
  auto& s = sprite("white", {0, 0});
  frame();
  EXPECT_FALSE(window->hasFrame()) << "nothing asked for, nothing drawn";
  s.color = {1, 0, 0, 1};
  renderer->requestDraw();
  frame();
  ASSERT_TRUE(window->hasFrame());
  EXPECT_TRUE(at({0, 0}).near(kRed)) << at({0, 0});
  // The picture stays the one asked for while later frames go by undrawn.
  s.color = {0, 1, 0, 1};
  frame();
  frame();
  EXPECT_TRUE(at({0, 0}).near(kRed)) << at({0, 0});
  EXPECT_EQ(renderer->framesDrawn(), 1u);
  renderer->setDrawMode(sb::Renderer::DrawMode::EveryFrame);
  frame();
  EXPECT_TRUE(at({0, 0}).near(kGreen)) << at({0, 0});
  EXPECT_EQ(renderer->framesDrawn(), 2u);
}

// Cutting quads to the screen is a saving, never a change: sprites, a gradient line and
// translucent tints crossing every edge draw the same pixels cut and whole.
TEST_F(RenderTest, CuttingToTheScreenLeavesEveryPixelAsItWas) {
  sprite("halves", {0, -4.6f}, "Background", 0, {40, 2});  // a ground strip far wider than the view
  auto& turned = sprite("topbottom", {-6.5f, 4.5f}, "Default", 0, {3, 2});
  turned.transform().setLocalRotation(30);
  auto& tinted = sprite("white", {6.6f, 0}, "Front", 0, {2.5f, 12});
  tinted.color = {0.2f, 0.9f, 0.4f, 0.5f};
  sb::Object& rope = scene->createObject("Rope");
  auto& line = rope.add<sb::LineDrawer>();
  line.points = {{-9, -2}, {0, 1}, {3, 7}};
  line.startWidth = 0.8f;
  line.endWidth = 0.2f;
  line.startColor = {1, 0, 0, 1};
  line.endColor = {0, 0, 1, 0.6f};
  for (float zoom : {5.0f, 2.5f}) {
    camera->halfHeight = zoom;
    renderer->setClipToScreen(false);
    frame();
    const sb::Image whole = window->capture();
    renderer->setClipToScreen(true);
    frame();
    const sb::Image cut = window->capture();
    ASSERT_EQ(whole.rgba.size(), cut.rgba.size());
    EXPECT_EQ(unmatchedPixels(whole, cut), 0) << "zoom " << zoom;
  }
}

// Upright sprites larger than the screen are cut too, and those too big to keep stretched (the
// largest, or one drawn mirrored) land as drawn whole; one on screen is not touched at all.
TEST_F(RenderTest, CuttingABigUprightSpriteLeavesEveryPixelAsItWas) {
  struct Case {
    const char* what;
    sb::Vec2 at, size;
    bool flipX;
    float alpha;
  };
  for (const Case& c : {Case{"on screen, scaled", {0.2f, -0.1f}, {12, 9}, false, 1},
                        Case{"on screen, mirrored and see-through", {0, 0}, {11, 8}, true, 0.6f},
                        Case{"past the edges, too big to keep stretched", {3, -2}, {250, 200}, false, 1},
                        Case{"past the edges, mirrored", {-4, 1}, {60, 45}, true, 0.7f}}) {
    auto& s = sprite("halves", c.at, "Default", 0, c.size);
    s.flipX = c.flipX;
    s.color = {1, 1, 1, c.alpha};
    renderer->setClipToScreen(false);
    frame();
    const sb::Image whole = window->capture();
    renderer->setClipToScreen(true);
    frame();
    const sb::Image cut = window->capture();
    if (c.size.x < 14) {
      EXPECT_TRUE(cut.rgba == whole.rgba) << c.what;
    } else {
      EXPECT_EQ(unmatchedPixels(whole, cut, true), 0) << c.what;
    }
    scene->destroy(&s.object());
    frame();
  }
}

// The backdrop kept as one picture is the very picture drawn afresh, and follows whatever
// changes it: the camera moving or zooming, a backdrop sprite's tint or place, the background
// colour, the picture a sprite draws with.
TEST_F(RenderTest, TheKeptBackdropMatchesAFreshOneAndFollowsEveryChange) {
  auto& strip = sprite("halves", {0, -4.6f}, "Background", 0, {40, 2});
  auto& haze = sprite("white", {1, 1}, "Background", 1, {6, 5});
  haze.color = {0.3f, 0.5f, 0.9f, 0.4f};
  sprite("topbottom", {-3, 0}, "Background", 2, {3, 3}).color = {1, 1, 1, 0.7f};
  sprite("red", {2, -1}, "Front");
  expectKeptPictureIsFresh("the first frame");
  cameraObject->transform().setPosition(sb::Vec2{1.5f, 0.5f});
  expectKeptPictureIsFresh("the camera moved");
  camera->halfHeight = 2.5f;
  expectKeptPictureIsFresh("a zoom");
  haze.color = {0.9f, 0.2f, 0.2f, 0.6f};
  expectKeptPictureIsFresh("a tint");
  strip.transform().setPosition(sb::Vec2{0.3f, -1});
  expectKeptPictureIsFresh("a backdrop sprite moved");
  camera->background = {0.1f, 0.1f, 0.1f, 1};
  expectKeptPictureIsFresh("the background colour changed");
  sprites->addSvg("white", solidSvg("#00ff00"));
  expectKeptPictureIsFresh("a sprite's picture was replaced");
}

// SDL's software renderer crashes filling a turned triangle a few thousand pixels across;
// cut to the screen, a big item seen close up never hands it one.
// An upright sprite many times the screen, as a crate scaled up in a save is seen close up:
// SDL's software copy would first scale all of it into a picture of its own (hundreds of
// gigabytes here). Cut to the screen it draws what shows, with each texel where it belongs: the
// picture's halves meet in the middle, smoothed over one texel (nearly 10 units across).
TEST_F(RenderTest, AHugeUprightSpriteSeenCloseUpDraws) {
  constexpr Rgb kX{-1, -1, -1};  // not looked at
  const Rgb kHalfRed{137, 20, 40};  // red at half strength over the sky
  struct Case {
    const char* what;
    const char* name;
    sb::Vec2 scale;
    bool flipX;
    float alpha;
    Rgb left, right, up, down;
  };
  for (const Case& c : {Case{"plain", "halves", {1e4f, 5e3f}, false, 1, kRed, kGreen, kX, kX},
                        Case{"plain", "topbottom", {1e4f, 5e3f}, false, 1, kX, kX, kBlue, kRed},
                        Case{"flipX", "halves", {1e4f, 5e3f}, true, 1, kGreen, kRed, kX, kX},
                        Case{"negative x scale", "halves", {-1e4f, 5e3f}, false, 1, kGreen, kRed, kX, kX},
                        Case{"negative y scale", "topbottom", {1e4f, -5e3f}, false, 1, kX, kX, kRed, kBlue},
                        Case{"see-through", "halves", {1e4f, 5e3f}, false, 0.5f, kHalfRed, kX, kX, kX},
                        Case{"missing sprite", "noSuchSprite", {1e4f, 5e3f}, false, 1, kMagenta, kMagenta, kMagenta,
                             kMagenta}}) {
    auto& s = sprite(c.name, {0, 0}, "Default", 0, {2, 2});
    s.transform().setLocalScale(c.scale);
    s.flipX = c.flipX;
    s.color = {1, 1, 1, c.alpha};
    frame();
    const std::pair<sb::Vec2, Rgb> samples[] = {{{-6, 0}, c.left}, {{6, 0}, c.right}, {{0, 4}, c.up}, {{0, -4}, c.down}};
    for (const auto& [where, expected] : samples) {
      if (expected == kX) continue;
      EXPECT_TRUE(at(where).near(expected)) << c.what << " " << c.name << " " << at(where);
    }
    if (std::string(c.name) == "halves" && c.alpha == 1) {
      const Rgb middle = at({0, 0});
      EXPECT_TRUE(middle.r > 60 && middle.g > 60) << c.what << ": the halves meet in the middle " << middle;
    }
    scene->destroy(&s.object());
    frame();
  }
}

TEST_F(RenderTest, AHugeTurnedSpriteSeenCloseUpDraws) {
  auto& big = sprite("red", {0, 0}, "Default", 0, {80, 30});
  big.transform().setLocalRotation(3);
  camera->halfHeight = 2.5f;
  frame();
  EXPECT_TRUE(at({0, 0}).near(kRed)) << at({0, 0});
}

}  // namespace
}  // namespace sbtest
