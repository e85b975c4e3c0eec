// A real window, where there is a display: frames go through the target texture to the screen
// and can still be read back. Skipped headless; ctest runs it again as windowed_rendering under
// xvfb-run. GL drivers leak a little at exit, so run it with ASAN_OPTIONS=detect_leaks=0 under
// sanitizers.
#include <stdlib.h>

#include <cstring>

#include "platform/render/RenderFixture.h"

namespace sbtest {
namespace {

bool haveDisplay() {
  const char* driver = getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) return false;
  return getenv("DISPLAY") != nullptr || getenv("WAYLAND_DISPLAY") != nullptr;
}

TEST(WindowedRendering, FramesReachTheWindowAndReadBack) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (ctest runs this as windowed_rendering under xvfb-run)";
  sb::WindowOptions o;
  o.width = 300;
  o.height = 200;
  sb::Window window(o);
  ASSERT_FALSE(window.headless());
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

}  // namespace
}  // namespace sbtest
