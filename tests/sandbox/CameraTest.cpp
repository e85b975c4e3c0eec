#include "SandboxFixture.h"
#include "sandbox/cameraButton.h"

namespace {

using sbtest::SandboxFixture;

struct CameraTest : SandboxFixture {
  cameraButton& zoomButton = scene.createObject("ZoomIn").add<cameraButton>();
};

TEST_F(CameraTest, ZoomStepsStopAtTheTargetOrTheLimit) {
  struct Case {
    float start;
    bool in;
    float end;
    int frames;  // steps taken
  };
  const Case cases[] = {
      {5.0f, true, 3.65f, 18},    // 1.3 asked, 1.35 done in 18 steps
      {3.05f, true, 2.975f, 1},   // one step past the limit of 3
      {2.9f, true, 2.9f, 0},      // already below the limit
      {5.0f, false, 6.35f, 18},
      {9.95f, false, 10.025f, 1}, // one step past the limit of 10
  };
  for (const Case& c : cases) {
    camera.halfHeight = c.start;
    if (c.in) zoomButton.onZoomInClick();
    else zoomButton.onZoomOutClick();
    int steps = 0;
    float last = camera.halfHeight;
    for (int i = 0; i < 40; ++i) {
      scene.frame(0.02f);
      if (camera.halfHeight != last) ++steps;
      last = camera.halfHeight;
    }
    EXPECT_NEAR(camera.halfHeight, c.end, 1e-3) << "from " << c.start;
    EXPECT_EQ(steps, c.frames) << "from " << c.start;
    EXPECT_FALSE(d.cameraRig.zoomIn || d.cameraRig.zoomOut);
    EXPECT_EQ(cam.transform().position().xy(), sb::Vec2(0, 0)) << "zooming never moves the camera";
  }
}

TEST_F(CameraTest, ZoomInThenOutShareOneTargetAndZoomInRunsFirst) {
  camera.halfHeight = 5;
  zoomButton.onZoomInClick();   // target 3.7
  zoomButton.onZoomOutClick();  // target 6.3, shared
  scene.frame(0.02f);
  EXPECT_NEAR(camera.halfHeight, 5, 1e-4) << "zoom in sees 5 < 6.3 and clears itself";
  EXPECT_FALSE(d.cameraRig.zoomIn);
  scene.frame(0.02f);
  EXPECT_NEAR(camera.halfHeight, 5.075, 1e-4);
}

TEST_F(CameraTest, PanFollowsAFingerWithinItsBounds) {
  d.cameraRig.move = true;
  const sb::Vec2 centre{640, 360};
  struct Case {
    sb::Vec2 fingerTo;
    sb::Vec2 camera;
  };
  // 72 pixels are one world unit at half-height 5 on a 720-pixel screen.
  const Case cases[] = {
      {{640 - 72, 360}, {1, 0}},        // finger left: the world follows, the camera goes right
      {{640, 360 + 144}, {0, 2}},       // finger down: camera up
      {{640 - 72 * 40, 360}, {25, 0}},  // clamped right
      {{640 + 72 * 40, 360}, {-25, 0}},
      {{640, 360 - 72 * 40}, {0, -5.72f}},
      {{640, 360 + 72 * 40}, {0, 17.72f}},
  };
  for (const Case& c : cases) {
    cam.transform().setPosition(sb::Vec3{0, 0, -10});
    input().touchBegin(1, centre);
    scene.frame(0.02f);
    input().touchMove(1, c.fingerTo);
    scene.frame(0.02f);
    EXPECT_NEAR(cam.transform().position().x, c.camera.x, 1e-3);
    EXPECT_NEAR(cam.transform().position().y, c.camera.y, 1e-3);
    EXPECT_FLOAT_EQ(cam.transform().position().z, -10);
    input().touchEnd(1);
    scene.frame(0.02f);
    EXPECT_FALSE(d.cameraRig.pressedMove);
    scene.frame(0.02f);
  }
}

TEST_F(CameraTest, MouseNeverPansAndATouchOnAZoomButtonDoesNotStartOne) {
  d.cameraRig.move = true;
  input().pointerDown({640, 360});
  scene.frame(0.02f);
  input().pointerMove({100, 100});
  scene.frame(0.02f);
  input().pointerUp({100, 100});
  scene.frame(0.02f);
  EXPECT_EQ(cam.transform().position().xy(), sb::Vec2(0, 0));

  d.cameraRig.zoomI = &zoomButton.object();
  zoomButton.over = true;
  input().touchBegin(1, {640, 360});
  scene.frame(0.02f);
  input().touchMove(1, {100, 100});
  scene.frame(0.02f);
  EXPECT_EQ(cam.transform().position().xy(), sb::Vec2(0, 0));
  EXPECT_FALSE(d.cameraRig.pressedMove);
}

// What a camera follow needs to know: whether the player took the camera since it last looked.
TEST_F(CameraTest, TheRigCountsTheZoomsAndPanFramesThePlayerMakes) {
  const unsigned start = d.cameraRig.playerMoves();
  zoomButton.onZoomInClick();
  frames(40);
  EXPECT_EQ(d.cameraRig.playerMoves(), start + 1) << "a zoom counts once, however many steps it takes";
  d.cameraRig.move = true;
  input().pointerDown({640, 360});
  input().pointerMove({100, 100});
  frames(2);
  input().pointerUp({100, 100});
  frames(1);
  EXPECT_EQ(d.cameraRig.playerMoves(), start + 1) << "the mouse never pans";
  input().touchBegin(1, {640, 360});
  frames(1);
  input().touchMove(1, {600, 360});
  frames(1);
  input().touchEnd(1);
  frames(2);
  EXPECT_EQ(d.cameraRig.playerMoves(), start + 3) << "one for each frame the finger held the view";
}

TEST_F(CameraTest, CancelledTouchKeepsThePanGoingUntilTheNextTouchBegins) {
  // Only the ended phase stops a pan; a cancelled touch is still a touch that moves it.
  d.cameraRig.move = true;
  input().touchBegin(1, {640, 360});
  scene.frame(0.02f);
  input().touchCancel(1);
  scene.frame(0.02f);
  EXPECT_TRUE(d.cameraRig.pressedMove);
}

TEST_F(CameraTest, SlowMotionEndsHalfAGameSecondAfterItBegan) {
  scene.time().setTimeScale(0.25f);
  // The physics step is scaled like time itself, 0.02 * 0.25 = 0.005, and both have to be restored
  // at the end.
  scene.time().setFixedDeltaTime(0.005f);
  d.slowMotionGo = true;
  int frames = 0;
  // The cap of 1000 turns a slow motion that never ends into a failed count and not a hung test.
  while (d.slowMotionGo && frames < 1000) {
    scene.frame(0.02f);
    ++frames;
    if (frames == 50) d.slowMotionGo = true;  // a second detonation does not restart it
  }
  // Each frame adds 0.02 * 0.25 = 0.005 s, so 100 frames make 0.5 s and the flag falls in the next
  // one. A restart at frame 50 would have put the end near frame 150.
  EXPECT_EQ(frames, 101) << "0.5 s of game time at a quarter speed, real frames of 0.02 s";
  EXPECT_FLOAT_EQ(scene.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(d.slowMotionTimer, 0);
}

}  // namespace

#include "sandbox/DesktopControls.h"

namespace {

struct DesktopTest : sbtest::SandboxFixture {
  DesktopControls& controls = cam.add<DesktopControls>();
};

TEST_F(DesktopTest, WheelZoomsAndArrowsPanWithinTheCameraLimits) {
  scene.frame(0.02f);
  input().wheel(1);
  scene.frame(0.02f);
  EXPECT_FLOAT_EQ(camera.halfHeight, 4.5f);
  // One notch is 0.5, so 20 notches ask for 4.5 - 10 = -5.5 and stop at 3. Unlike the button zoom,
  // the wheel lands exactly on the limit.
  input().wheel(20);
  scene.frame(0.02f);
  EXPECT_FLOAT_EQ(camera.halfHeight, 3);
  input().wheel(-40);
  scene.frame(0.02f);
  EXPECT_FLOAT_EQ(camera.halfHeight, 10);

  input().key(sb::Key::Left, true);
  frames(10, 0.1f);  // 12 units a second, for one second
  EXPECT_NEAR(cam.transform().position().x, -12, 1e-3);
  // Three more seconds ask for another 36 units, far past the bound at -25.
  frames(30, 0.1f);
  EXPECT_FLOAT_EQ(cam.transform().position().x, -25);
  input().key(sb::Key::Left, false);
  input().key(sb::Key::Up, true);
  frames(40, 0.1f);
  EXPECT_FLOAT_EQ(cam.transform().position().y, 17.72f);
  EXPECT_FLOAT_EQ(cam.transform().position().z, -10);
}

TEST_F(DesktopTest, WheelAndArrowsCountAsThePlayerMovingTheCamera) {
  scene.frame(0.02f);
  const unsigned start = d.cameraRig.playerMoves();
  input().wheel(1);
  scene.frame(0.02f);
  input().key(sb::Key::Left, true);
  frames(3);
  input().key(sb::Key::Left, false);
  frames(2);
  EXPECT_EQ(d.cameraRig.playerMoves(), start + 4);
}

TEST_F(DesktopTest, DesktopExtrasLeaveThePrimaryPointerAlone) {
  sb::Object& anchor = makeAnchor();
  sb::Object& crate = makeBody("crate(Clone)", {1, 1});
  input().pointerMove(screenOf({1, 1}));
  scene.frame(0.02f);
  input().pointerDown(screenOf({1, 1}));
  // The wheel turn arrives in the same frame as the press, and the crate must still be picked up
  // and hung on the anchor's hinge.
  input().wheel(1);
  scene.frame(0.02f);
  EXPECT_TRUE(crate.get<stickPress>()->press) << "a wheel turn during a press changes nothing of the press";
  EXPECT_EQ(anchor.get<sb::HingeJoint>()->connectedBody(), crate.get<sb::RigidBody>());
}

}  // namespace
