// A real window, where there is a display: frames go through the target texture to the screen
// and can still be read back. Skipped headless; ctest runs it again as windowed_rendering under
// xvfb-run. GL drivers leak a little at exit, so run it with ASAN_OPTIONS=detect_leaks=0 under
// sanitizers.
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/render/RenderFixture.h"

namespace sbtest {
namespace {

bool haveDisplay() {
  const char* driver = getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) return false;
  return getenv("DISPLAY") != nullptr || getenv("WAYLAND_DISPLAY") != nullptr;
}

// A window left to choose takes SDL's software renderer over OpenGL drawn by the processor (at
// 1280x720 it shows up to twice the frames a second there: bench/window), and keeps every
// graphics card's.
TEST(RendererPick, SoftwareOnlyWhereOpenGlIsDrawnByTheProcessor) {
  const struct {
    const char* driver;
    bool software;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
               {"softpipe", true},
               {"Mesa DRI swrast", true},
               {"Software Rasterizer", true},
               {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
               {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
               {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(sb::glDrawnByProcessor(c.driver), c.software) << c.driver;
}

// One window for the whole suite: SDL's video does not always come up again in the same
// process once it was shut down.
class WindowedRendering : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!haveDisplay()) return;
    sb::WindowOptions o;
    o.width = 300;
    o.height = 200;
    // The graphics card's renderer even under Xvfb, where the game itself would take the
    // software one: what these tests are about.
    o.renderer = sb::RendererChoice::Accelerated;
    shared = new sb::Window(o);
  }
  static void TearDownTestSuite() {
    delete shared;
    shared = nullptr;
  }
  void SetUp() override {
    if (!shared) GTEST_SKIP() << "no display (ctest runs this as windowed_rendering under xvfb-run)";
    ASSERT_FALSE(shared->headless());
  }
  static sb::Window* shared;
};
sb::Window* WindowedRendering::shared = nullptr;

TEST_F(WindowedRendering, FramesReachTheWindowAndReadBack) {
  sb::Window& window = *shared;
  EXPECT_GE(window.pixelWidth(), 300);
  EXPECT_GE(window.pixelsPerPoint(), 1.0f);
  {
    sb::SpriteLibrary sprites(window);
    sprites.addSvg("red", solidSvg("#ff0000"));
    sb::DrawLayers layers;
    sb::Scene scene;
    scene.addSystem<sb::Renderer>().use(window, sprites, layers);
    sb::Object& cam = scene.createObject("Main Camera");
    cam.add<sb::Camera>().background = {0, 0, 1, 1};
    auto& s = scene.createObject("S").add<sb::SpriteRenderer>();
    s.sprite = {"red"};
    scene.frame(1.0f / 60);
    const sb::Image frame = window.capture();
    ASSERT_EQ(frame.width, window.pixelWidth());
    EXPECT_TRUE(pixelOf(frame, frame.width / 2, frame.height / 2).near(kRed));
    EXPECT_TRUE(pixelOf(frame, 2, 2).near(kBlue));
    window.toggleFullscreen();
    EXPECT_TRUE(window.fullscreen());
    scene.frame(1.0f / 60);
    EXPECT_TRUE(pixelOf(window.capture(), window.pixelWidth() / 2, window.pixelHeight() / 2).near(kRed));
    window.setFullscreen(false);
    EXPECT_FALSE(window.fullscreen());
  }
}

// The accelerated renderer takes a sprite many times the screen through the same cut as the
// software one: each half of the picture where it belongs (see FrameTest for the software side).
TEST_F(WindowedRendering, AHugeUprightSpriteSeenCloseUpDraws) {
  sb::Window& window = *shared;
  {
    sb::SpriteLibrary sprites(window);
    sprites.addSvg("halves", halvesSvg());
    sb::DrawLayers layers;
    sb::Scene scene;
    scene.addSystem<sb::Renderer>().use(window, sprites, layers);
    auto& cam = scene.createObject("Main Camera").add<sb::Camera>();
    cam.halfHeight = 5;
    cam.background = {0, 0, 1, 1};
    auto& s = scene.createObject("S").add<sb::SpriteRenderer>();
    s.sprite = {"halves"};
    s.size = {2, 2};
    for (bool flip : {false, true}) {
      s.flipX = flip;
      s.transform().setLocalScale({1e4f, 5e3f});
      scene.frame(1.0f / 60);
      const sb::Image frame = window.capture();
      auto colourAt = [&](sb::Vec2 world) {
        const sb::Vec2 p = cam.worldToScreen(world);
        return pixelOf(frame, static_cast<int>(p.x), static_cast<int>(p.y));
      };
      EXPECT_TRUE(colourAt({-6, 0}).near(flip ? kGreen : kRed)) << colourAt({-6, 0});
      EXPECT_TRUE(colourAt({6, 0}).near(flip ? kRed : kGreen)) << colourAt({6, 0});
    }
  }
}

// The accelerated renderer smooths as it samples: a sprite drawn from its shared page samples
// the page's repeated border where its own texture would clamp, so turned, mirrored and tinted
// sprites drawn in runs look as drawn one call each, to the rounding of the texture coordinates.
TEST_F(WindowedRendering, SpritesDrawnInRunsLookAsDrawnOneByOne) {
  sb::Window& window = *shared;
  {
    sb::SpriteLibrary sprites(window);
    sprites.addSvg("halves", halvesSvg());
    sprites.addSvg("topbottom", topBottomSvg());
    sb::DrawLayers layers;
    sb::Scene scene;
    sb::Renderer& renderer = scene.addSystem<sb::Renderer>();
    renderer.use(window, sprites, layers);
    auto& cam = scene.createObject("Main Camera").add<sb::Camera>();
    cam.halfHeight = 5;
    cam.background = {0.1f, 0.2f, 0.3f, 1};
    for (int i = 0; i < 8; ++i) {
      auto& s = scene.createObject("S").add<sb::SpriteRenderer>();
      s.sprite = {i % 2 ? "halves" : "topbottom"};
      s.size = {1.1f + 0.3f * static_cast<float>(i % 3), 1.7f};
      s.order = i;
      s.flipX = i % 3 == 0;
      if (i % 4 == 1) s.color = {0.8f, 1, 0.4f, 0.55f};
      s.transform().setPosition(sb::Vec2{-5.3f + 1.45f * static_cast<float>(i), 0.21f * static_cast<float>(i % 3)});
      s.transform().setLocalRotation(11.0f + 23.0f * static_cast<float>(i));
    }
    renderer.setBatchSprites(false);
    scene.frame(1.0f / 60);
    const sb::Image single = window.capture();
    renderer.setBatchSprites(true);
    scene.frame(1.0f / 60);
    const sb::Image batched = window.capture();
    ASSERT_EQ(single.rgba.size(), batched.rgba.size());
    int worst = 0;
    for (std::size_t i = 0; i < single.rgba.size(); ++i) worst = std::max(worst, std::abs(single.rgba[i] - batched.rgba[i]));
    RecordProperty("largest_difference", worst);
    EXPECT_LE(worst, 8);
    EXPECT_GT(renderer.spritesBatched(), renderer.spriteBatchCalls());
  }
}

}  // namespace
}  // namespace sbtest
