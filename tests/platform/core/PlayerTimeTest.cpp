#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"

using namespace sb;

namespace {

// Counts physics steps and runs a sequence that waits game time.
struct Ticker : Component {
  static constexpr const char* kTypeName = "Ticker";
  int steps = 0;
  bool waited = false;
  void fixedUpdate() override { ++steps; }
  Sequence waitHalfSecond() {
    co_await waitSeconds(0.5);
    waited = true;
  }
};

struct PlayerTimeTest : ::testing::Test {
  Scene scene{"Test"};
  // Needs the scene, so it has to be declared after it.
  Ticker& ticker = scene.createObject("t").add<Ticker>();
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) scene.frame(dt);
  }
};

TEST_F(PlayerTimeTest, PauseStopsStepsTimeSequencesAndDelayedRemovals) {
  Object& doomed = scene.createObject("doomed");
  const Ref<Object> doomedRef = doomed.ref();
  scene.destroy(&doomed, 0.3f);
  frames(1);
  ticker.startSequence(ticker.waitHalfSecond());
  scene.time().setPaused(true);
  const int steps = ticker.steps;
  const double t = scene.time().time();
  // 100 frames of 0.02 s are 2 s of real time, well past the 0.5 s wait and the 0.3 s removal, so
  // a timer that ran on would show.
  frames(100);
  EXPECT_EQ(ticker.steps, steps);
  EXPECT_DOUBLE_EQ(scene.time().time(), t);
  EXPECT_FALSE(ticker.waited);
  EXPECT_TRUE(doomedRef) << "a removal timer waits while paused";
  EXPECT_EQ(scene.time().frameCount(), 101u) << "frames themselves go on (input, UI, drawing)";

  scene.time().setPaused(false);
  // 30 frames give 0.6 s, enough for the whole wait and for the 0.28 s the removal has left.
  frames(30);
  EXPECT_TRUE(ticker.waited);
  EXPECT_FALSE(doomedRef);
  EXPECT_EQ(ticker.steps, steps + 30);
}

TEST_F(PlayerTimeTest, SingleStepRunsExactlyOnePhysicsStepAndItsTime) {
  frames(3);
  scene.time().setPaused(true);
  frames(2);
  const int steps = ticker.steps;
  const double t = scene.time().time();
  scene.time().requestStep();
  frames(1, 0.3f);  // however long the real frame, one step
  EXPECT_EQ(ticker.steps, steps + 1);
  EXPECT_NEAR(scene.time().time() - t, scene.time().fixedDeltaTime(), 1e-6);
  frames(5);
  EXPECT_EQ(ticker.steps, steps + 1) << "the request is used up";

  scene.time().setPaused(false);
  // Must be dropped at once; a kept request would run a step at the next pause.
  scene.time().requestStep();
  EXPECT_FALSE(scene.time().stepRequested()) << "a step means nothing while running";
}

TEST_F(PlayerTimeTest, PlayerScaleMultipliesTheGameScale) {
  struct Case {
    float game, player, perFrame;
  };
  for (Case c : {Case{1, 2, 0.04f}, Case{0.25f, 2, 0.01f}, Case{1, 0.25f, 0.005f}, Case{0.25f, 1, 0.005f}}) {
    scene.time().setTimeScale(c.game);
    scene.time().setPlayerScale(c.player);
    // The scene's clock runs on from case to case, so only the difference counts: 0.02 s x 0.25 x
    // 2 = 0.01 s.
    const double t = scene.time().time();
    frames(1);
    EXPECT_NEAR(scene.time().time() - t, c.perFrame, 1e-6) << c.game << " x " << c.player;
    EXPECT_FLOAT_EQ(scene.time().timeScale(), c.game) << "the game's own scale is never written";
  }
}

}  // namespace
