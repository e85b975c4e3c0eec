// Whole frames drawn headless: screenshots hold the sprites where the camera puts them, in
// their colours, facing the way their transforms say.
#include "platform/render/RenderFixture.h"
#include "common/LogCapture.h"
#include "common/TempDir.h"

namespace sbtest {
namespace {

sb::Vec2 screenOf(const sb::Camera& cam, sb::Vec2 world) { return cam.worldToScreen(world); }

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
};

class SpritePose : public RenderTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(SpritePose, TransformAndFlipPlaceThePicture) {
  const Pose& p = GetParam();
  const sb::Vec2 samples[4] = {{-0.5f, 0}, {0.5f, 0}, {0, 0.5f}, {0, -0.5f}};
  for (const char* name : {"halves", "topbottom"}) {
    auto& s = sprite(name, {0, 0}, "Default", 0, {2, 2});
    s.flipX = p.flipX;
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
                      Pose{"quarter turn", 1, 1, 90, false, {X, X, kGreen, kRed}, {kBlue, kRed, X, X}}));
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

}  // namespace
}  // namespace sbtest
