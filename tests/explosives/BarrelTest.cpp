#include <vector>

#include "ExplosivesFixture.h"
#include "blast/Blast.h"
#include "blast/BlastRows.h"

namespace {

// Binary-exact frame times, so fuse counts come out the same on every machine.
constexpr float kFrame = 1.0f / 64.0f;
constexpr float kSoundSeconds = 0.5f;

struct Blasted {
  int frame = -1;
  double gameTime = 0;
  bool hidden = false;  // sprite off at the moment of the blast
  int goneFrame = -1;
  double goneTime = 0;
};

struct BarrelChainTest : sbtest::ExplosivesFixture {
  std::vector<sb::Ref<bureExplode>> barrels;
  std::vector<Blasted> blasted;

  void SetUp() override { useSilentAudio(kSoundSeconds); }

  // Barrels 4 units apart: each one's radius (5) reaches its neighbours and no further.
  void makeRow(std::vector<const char*> names) {
    for (std::size_t i = 0; i < names.size(); ++i)
      barrels.emplace_back(&makeBarrel(names[i], {4.0f * static_cast<float>(i), 0}));
    blasted.resize(names.size());
  }
  bureExplode& barrel(std::size_t i) { return *barrels[i]; }

  // Runs frames, noting when each barrel's collider went off and when its object went.
  void run(int n) {
    for (int f = 0; f < n; ++f) {
      scene.frame(kFrame);
      const int frame = static_cast<int>(scene.time().frameCount());
      for (std::size_t i = 0; i < barrels.size(); ++i) {
        Blasted& b = blasted[i];
        bureExplode* live = barrels[i].get();
        if (!live) {
          if (b.goneFrame < 0) b = {b.frame, b.gameTime, b.hidden, frame, scene.time().time()};
          continue;
        }
        if (b.frame < 0 && !live->object().get<sb::Collider>()->enabled())
          b = {frame, scene.time().time(), !live->object().get<sb::SpriteRenderer>()->enabled()};
      }
    }
  }
  // Each later barrel blasts 0.2 s of game time after the one before, in a later frame: its
  // fuse starts in the blasting frame and ends in the first frame past 0.2 s.
  void expectStepsOfFuse(float gameFrame) {
    for (std::size_t i = 1; i < blasted.size(); ++i) {
      ASSERT_GE(blasted[i].frame, 0) << "barrel " << i << " never blasted";
      EXPECT_GT(blasted[i].frame, blasted[i - 1].frame);
      const double gap = blasted[i].gameTime - blasted[i - 1].gameTime;
      EXPECT_GT(gap, bureExplode::kFuse - gameFrame - 1e-6) << "barrel " << i;
      EXPECT_LE(gap, bureExplode::kFuse + gameFrame + 1e-6) << "barrel " << i;
    }
  }
};

TEST_F(BarrelChainTest, PrimedBarrelsGoOffOneAfterAnotherInStepsOfTheFuse) {
  makeRow({"oilBure(Clone)", "fuel(Clone)", "oilBure(Clone)"});
  barrel(0).exp = bureExplode::kPrimed;
  run(100);
  // The first fuse: more than 0.2 s, so the 13th frame of 1/64 s (0.203 s).
  EXPECT_EQ(blasted[0].frame, 13);
  expectStepsOfFuse(kFrame);
  for (const Blasted& b : blasted) {
    EXPECT_TRUE(b.hidden);
    // The object stays until its blast sound has played out.
    ASSERT_GE(b.goneFrame, 0);
    EXPECT_NEAR(b.goneTime - b.gameTime, kSoundSeconds, kFrame + 1e-6);
  }
}

// A detonator's slow motion stretches every fuse fourfold in real time; in game time the
// steps stay 0.2 s. The detonator primes "bure2", whose barrel blast goes on to the fuel.
TEST_F(BarrelChainTest, DetonatorSlowMotionStretchesTheChainInRealTime) {
  makeRow({"bure2(Clone)", "fuel(Clone)", "oilBure(Clone)"});
  explosives::BlastInputs in;
  in.centre = {-4, 0};  // reaches the bure2 barrel only
  explosives::blast(scene, explosives::kDetonator1Blast, in);
  ASSERT_EQ(barrel(0).exp, bureExplode::kPrimed);
  ASSERT_EQ(barrel(1).exp, bureExplode::kIdle);
  run(200);
  // 0.2 s at a quarter speed: 52 frames of 1/256 s of game time.
  EXPECT_EQ(blasted[0].frame, 52);
  // The second fuse runs wholly in slow motion: about 51 real frames, not 13.
  EXPECT_GE(blasted[1].frame - blasted[0].frame, 50);
  // The scene controller ends slow motion after 0.5 s of game time, inside the third fuse;
  // the steps are still counted in game time.
  expectStepsOfFuse(kFrame);
  EXPECT_EQ(scene.time().timeScale(), 1.0f);
}

// explode() does nothing unless the barrel is blasting; a barrel primed twice in its window
// blasts once, 0.2 s after the first priming.
TEST_F(BarrelChainTest, SecondPrimingChangesNothingAndExplodeNeedsTheBlastingState) {
  makeRow({"fuel(Clone)"});
  for (int state : {bureExplode::kIdle, bureExplode::kPrimed}) {
    barrel(0).exp = state;
    barrel(0).explode();
    EXPECT_TRUE(barrel(0).object().get<sb::Collider>()->enabled());
    EXPECT_EQ(barrel(0).exp, state);
  }
  barrel(0).exp = bureExplode::kPrimed;
  run(6);
  barrel(0).exp = bureExplode::kPrimed;  // a second blast reaches it
  run(20);
  EXPECT_EQ(blasted[0].frame, 13);
}

// A barrel blast kills with createKrv; the spent barrel is not found by the next blast.
TEST_F(BarrelChainTest, BarrelBlastKillsTheRagdollNextToItAndIsNotPrimedAgain) {
  makeRow({"oilBure(Clone)", "fuel(Clone)"});
  stick& ragdoll = makeRagdoll("Stick2(Clone)", {{0, 2}});
  barrel(0).exp = bureExplode::kPrimed;
  run(13);
  EXPECT_FALSE(ragdoll.stay);
  EXPECT_EQ(countNamed("blood(Clone)"), 1);
  ASSERT_EQ(barrel(1).exp, bureExplode::kPrimed);
  run(13);
  ASSERT_GE(blasted[1].frame, 0);
  ASSERT_TRUE(barrels[0]);  // still sounding
  EXPECT_EQ(barrel(0).exp, bureExplode::kIdle);
}

}  // namespace
