// The renderer tells the main camera the screen size, and screen and world points map back and
// forth at every zoom and screen shape.
#include "platform/render/RenderFixture.h"

namespace sbtest {
namespace {

// One parameter set: window size in pixels, half the view's height in world units, and the
// camera's world position.
struct View {
  int w, h;
  float halfHeight;
  sb::Vec2 cameraAt;
};

class CameraScreen : public RenderTest, public ::testing::WithParamInterface<View> {};

TEST_P(CameraScreen, RendererSetsScreenSizeAndPointsRoundTrip) {
  const View v = GetParam();
  window->setHeadlessSize(v.w, v.h);
  camera->halfHeight = v.halfHeight;
  cameraObject->transform().setPosition(v.cameraAt);
  // The renderer hands the window size to the camera during a frame, so the checks below need one
  // to have run.
  frame();
  ASSERT_EQ(camera->screenWidth(), v.w);
  ASSERT_EQ(camera->screenHeight(), v.h);
  EXPECT_EQ(window->capture().width, v.w);

  // The screen's edges are the camera's view rectangle.
  const float halfWidth = v.halfHeight * static_cast<float>(v.w) / static_cast<float>(v.h);
  // Screen y grows downwards and world y upwards, so pixel (0, 0) is the view's left and highest
  // point. For 640 x 360, half height 2.5 and camera (3, -1), the half width is 4.44 and this
  // corner is (-1.44, 1.5).
  const sb::Vec2 topLeft = camera->screenToWorld({0, 0});
  const sb::Vec2 bottomRight = camera->screenToWorld({static_cast<float>(v.w), static_cast<float>(v.h)});
  EXPECT_NEAR(topLeft.x, v.cameraAt.x - halfWidth, 1e-3f);
  EXPECT_NEAR(topLeft.y, v.cameraAt.y + v.halfHeight, 1e-3f);
  EXPECT_NEAR(bottomRight.x, v.cameraAt.x + halfWidth, 1e-3f);
  EXPECT_NEAR(bottomRight.y, v.cameraAt.y - v.halfHeight, 1e-3f);

  for (sb::Vec2 world : {sb::Vec2{0, 0}, sb::Vec2{1.5f, -2.25f}, sb::Vec2{-30, 12}, v.cameraAt}) {
    const sb::Vec2 back = camera->screenToWorld(camera->worldToScreen(world));
    // The tolerance grows with the coordinate because float error does: 0.001 at 0, about 0.1 at x
    // = 100.
    EXPECT_NEAR(back.x, world.x, 1e-3f * (1 + std::fabs(world.x)));
    EXPECT_NEAR(back.y, world.y, 1e-3f * (1 + std::fabs(world.y)));
  }
  for (sb::Vec2 screen : {sb::Vec2{0, 0}, sb::Vec2{17, 203}, sb::Vec2{static_cast<float>(v.w) / 2, 1}}) {
    const sb::Vec2 back = camera->worldToScreen(camera->screenToWorld(screen));
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
  }
}

// Covers wide, tall and square windows, with the camera both at and away from the origin.
INSTANTIATE_TEST_SUITE_P(ZoomsAndShapes, CameraScreen,
                         ::testing::Values(View{320, 240, 5, {0, 0}}, View{640, 360, 2.5f, {3, -1}},
                                           View{360, 640, 12, {-4, 7}}, View{200, 200, 0.75f, {0.5f, 0.5f}},
                                           View{1000, 250, 40, {100, 0}}));

// Calls beginFrame alone, without the rest of a frame, to show that this step already sets the
// size; 500 / 100 gives the aspect of 5.
TEST_F(RenderTest, CameraGetsTheScreenSizeBeforeInputOfTheNextFrame) {
  window->setHeadlessSize(500, 100);
  renderer->beginFrame(*scene);
  EXPECT_EQ(camera->screenWidth(), 500);
  EXPECT_FLOAT_EQ(camera->aspect(), 5.0f);
}

}  // namespace
}  // namespace sbtest
