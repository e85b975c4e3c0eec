#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"

using namespace sb;

namespace {

// Records the game time at each step of a sequence.
class Stepper : public Component {
 public:
  static constexpr const char* kTypeName = "Stepper";
  std::vector<double> at;
  bool flag = false;

  Sequence waits() {
    at.push_back(scene().time().time());
    co_await waitSeconds(0.4);
    at.push_back(scene().time().time());
    co_await nextFrame();
    at.push_back(scene().time().time());
    // The condition reads the component through this, so the sequence must not outlive it.
    co_await waitUntil([this] { return flag; });
    at.push_back(scene().time().time());
  }
};

struct Zero : Component {
  static constexpr const char* kTypeName = "Zero";
  int steps = 0;
  // Started from inside a frame, which is where a wait of zero could end too early.
  void start() override { startSequence(run()); }
  Sequence run() {
    ++steps;
    co_await waitSeconds(0);
    ++steps;
  }
};

struct SequenceTest : ::testing::Test {
  Scene scene{"Test"};
  Stepper& stepper = scene.createObject("s").add<Stepper>();
  void runFrames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) scene.frame(dt);
  }
};

TEST_F(SequenceTest, FirstStepRunsAtOnceAndWaitsCountGameTime) {
  scene.frame(0.1f);
  stepper.startSequence(stepper.waits());
  ASSERT_EQ(stepper.at.size(), 1u) << "the first step is immediate";
  // Three frames make 0.3 s, short of the 0.4 s wait.
  runFrames(3);
  EXPECT_EQ(stepper.at.size(), 1u);
  runFrames(1);  // 0.4 s have passed
  ASSERT_EQ(stepper.at.size(), 2u);
  EXPECT_NEAR(stepper.at[1] - stepper.at[0], 0.4, 1e-5);
  runFrames(1);
  EXPECT_EQ(stepper.at.size(), 3u) << "next frame";
  runFrames(5);
  EXPECT_EQ(stepper.at.size(), 3u) << "waiting until the flag is set";
  stepper.flag = true;
  runFrames(1);
  EXPECT_EQ(stepper.at.size(), 4u);
}

TEST_F(SequenceTest, SlowMotionStretchesAWait) {
  scene.time().setTimeScale(0.25f);
  scene.frame(0.1f);
  stepper.startSequence(stepper.waits());
  int frames = 0;
  // The limit of 100 ends the loop if the wait never does. Each frame adds 0.1 x 0.25 = 0.025 s,
  // and 0.4 / 0.025 = 16.
  while (stepper.at.size() < 2 && frames < 100) {
    scene.frame(0.1f);
    ++frames;
  }
  EXPECT_EQ(frames, 16) << "0.4 s of game time at a quarter speed is 1.6 s of real time";
}

TEST_F(SequenceTest, SequenceEndsWithItsComponentOrWhenTheObjectIsSwitchedOff) {
  scene.frame(0.1f);
  stepper.startSequence(stepper.waits());
  // Switching off ends the sequence for good: after switching on again, ten frames give 1 s, well
  // past the wait, and still no second entry comes.
  stepper.object().setActive(false);
  stepper.object().setActive(true);
  runFrames(10);
  EXPECT_EQ(stepper.at.size(), 1u);

  stepper.startSequence(stepper.waits());
  // The sequence is still in its first wait here. After the next frame stepper refers to a removed
  // component and must not be used.
  scene.destroy(&stepper.object());
  scene.frame(0.1f);  // the coroutine frame is freed with the component (ASan checks)
}

TEST_F(SequenceTest, ZeroWaitResumesNextFrameNotTheSameOne) {
  auto& z = scene.createObject("z").add<Zero>();
  scene.frame(0.1f);  // starts it from start(), inside the frame
  EXPECT_EQ(z.steps, 1) << "a wait never ends in the frame it began";
  scene.frame(0.1f);
  EXPECT_EQ(z.steps, 2);
}

}  // namespace
