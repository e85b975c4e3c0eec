#include "sandbox/SandboxFixture.h"

#include "platform/ui/Label.h"
#include "sandbox/TimeControl.h"

namespace {

struct TimeControlTest : sbtest::SandboxFixture {
  TimeControl& control = cam.add<TimeControl>();
  sb::Object& mark = scene.createObject("PausedMark");
  TimeControlTest() { control.pausedMark = &mark; }
  // The release gets a frame of its own, so a second press of the same key counts as a new one.
  // Each call therefore costs two frames.
  void key(sb::Key k) {
    input().key(k, true);
    scene.frame(0.02f);
    input().key(k, false);
    scene.frame(0.02f);
  }
};

TEST_F(TimeControlTest, SlowMotionAtFastSpeedRestoresTheGameScaleAfterHalfAGameSecond) {
  key(sb::Key::Equals);
  ASSERT_FLOAT_EQ(scene.time().playerScale(), 2);
  scene.time().setTimeScale(0.25f);
  scene.time().setFixedDeltaTime(0.005f);
  d.slowMotionGo = true;
  int frames = 0;
  // A frame gives 0.02 * 2 * 0.25 = 0.01 s of game time, so fifty make the half second and the
  // flag is down after one more. The cap turns a flag that never clears into a wrong count instead
  // of a hang.
  while (d.slowMotionGo && frames < 1000) {
    scene.frame(0.02f);
    ++frames;
  }
  EXPECT_EQ(frames, 51) << "0.5 s of game time at a quarter of double speed, real frames of 0.02 s";
  EXPECT_FLOAT_EQ(scene.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(scene.time().playerScale(), 2) << "the player's choice is left alone";
}

TEST_F(TimeControlTest, PauseHoldsAdPacingAndShowsTheMark) {
  sb::Object& button = scene.createObject("TimeButton");
  control.label = &button.add<sb::Label>();
  scene.frame(0.02f);
  EXPECT_FALSE(mark.activeSelf());
  EXPECT_EQ(control.label->text, "1x");
  key(sb::Key::Space);
  ASSERT_TRUE(scene.time().paused());
  EXPECT_TRUE(mark.activeSelf());
  EXPECT_STREQ(control.stateText(), "Paused");
  // Said once: by the mark, with the control's own label blank under it.
  EXPECT_EQ(control.label->text, "");
  const float ad = d.adTimer;
  frames(200);
  EXPECT_FLOAT_EQ(d.adTimer, ad);
  key(sb::Key::Space);
  EXPECT_FALSE(scene.time().paused());
  EXPECT_FALSE(mark.activeSelf());
  frames(10);
  EXPECT_GT(d.adTimer, ad);
}

TEST_F(TimeControlTest, KeysAndTheControlMoveThroughTheStates) {
  struct Step {
    sb::Key key;
    const char* shown;
  };
  // The repeated Minus checks that the slowest speed is a floor, and the last Space that leaving
  // the pause brings back 2x.
  for (Step s : {Step{sb::Key::Minus, "0.25x"}, Step{sb::Key::Minus, "0.25x"}, Step{sb::Key::Equals, "1x"},
                 Step{sb::Key::Equals, "2x"}, Step{sb::Key::Period, "Paused"}, Step{sb::Key::Space, "2x"}}) {
    key(s.key);
    EXPECT_STREQ(control.stateText(), s.shown) << sb::keyName(s.key);
  }
  scene.time().setPlayerScale(1);
  for (const char* shown : {"2x", "0.25x", "Paused", "1x"}) {
    control.onTimeClick();
    EXPECT_STREQ(control.stateText(), shown);
  }
}

TEST_F(TimeControlTest, TypingInAnOpenListLeavesTimeAlone) {
  sb::Object& list = scene.createObject("ThingsList");
  control.typingPanels = {sb::Ref<sb::Object>(), &list};
  key(sb::Key::Space);
  EXPECT_FALSE(scene.time().paused());
}

}  // namespace
