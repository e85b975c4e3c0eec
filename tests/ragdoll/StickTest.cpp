// The ragdoll controller on a code-built ragdoll: health and the bar, death and going limp,
// cutting apart and removal, the slow death, joints broken by physics, and the zombie skins.
#include <cmath>

#include "RagdollFixture.h"
#include "platform/core/Random.h"

namespace {

using sbtest::kFrozenParts;
using sbtest::kMotorParts;

// Takes the ragdoll controller through damage, death, cutting, slow death, joints broken by force
// and skin changes. root and s point at the current ragdoll; fresh() replaces both and moves nextX
// on by 5, so table-driven tests start each case with an untouched ragdoll clear of the earlier
// ones. Time passes only through frames(), at 0.02 s a frame, so 50 frames make one second. Sounds
// are counted between two probes, and expectLimp() holds the state that death and cutting have in
// common.
struct StickTest : sbtest::RagdollFixture {
  sb::Object* root = nullptr;
  stick* s = nullptr;
  float nextX = 0;
  void SetUp() override {
    RagdollFixture::SetUp();
    fresh();
  }
  /// A new standing ragdoll, away from the earlier ones, after its first frame (the parts
  /// ignore each other, the joints are made).
  void fresh() {
    root = &makeRagdoll("Stick", false, "human", {nextX, 3});
    nextX += 5;
    s = root->get<stick>();
    frames(1);
  }
  void expectLimp() const {
    EXPECT_FALSE(s->stay);
    EXPECT_EQ(s->health, 0);
    EXPECT_FALSE(s->healthBar->activeSelf()) << "the bar is hidden";
    // A part may have lost its hinge, as after deleteJoints(), so a missing one is skipped; the
    // rotation check below needs only the body and covers all four parts.
    for (int i : kMotorParts)
      if (auto* hinge = part(*s, i).get<sb::HingeJoint>()) {
        EXPECT_FALSE(hinge->useMotor()) << "motor of part " << i;
      }
    for (int i : kFrozenParts) EXPECT_FALSE(part(*s, i).get<sb::RigidBody>()->freezeRotation()) << "part " << i;
  }
};

TEST_F(StickTest, PartsIgnoreEachOtherOnly) {
  for (int i = 0; i < sbtest::kParts; ++i)
    for (int j = 0; j < sbtest::kParts; ++j)
      if (i != j) {
        // Both orders of each pair are checked, so the ignoring must hold from either side.
        EXPECT_TRUE(s->childrens[static_cast<std::size_t>(i)]->isIgnoring(*s->childrens[static_cast<std::size_t>(j)]));
      }
  sb::Object& other = scene.createObject("crate");
  auto& crate = other.add<sb::Collider>();
  // The crate shows that ignoring is set pair by pair and does not switch a part's collisions off
  // altogether.
  EXPECT_FALSE(s->childrens[0]->isIgnoring(crate));
}

TEST_F(StickTest, HealthBarAndDeath) {
  enum Op { Minus, Add, Set };
  struct Step {
    Op op;
    int n;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int health;
    float bar;
    bool stay;
  };
  // Damage takes n / 5.7 off the present width, while healing redraws the bar as health * 0.175.
  // So 4 damage leaves about 1.048, and healing 2 after it gives 8 * 0.175 = 1.4 rather than a
  // step back up by 2 / 5.7.
  const Case cases[] = {
      {"full health, 10 damage kills", {{Minus, 10}}, 0, 1.75f - 10 / 5.7f, false},
      {"4 damage at 3 leaves 0, not -1", {{Set, 3}, {Minus, 4}}, 0, 1.75f - 4 / 5.7f, false},
      {"healing 5 at 7 caps at 10", {{Minus, 3}, {Add, 5}}, 10, 1.75f, true},
      {"4 damage shrinks the bar by 4/5.7", {{Minus, 4}}, 6, 1.75f - 4 / 5.7f, true},
      {"healing 2 after 4 damage draws 8 points", {{Minus, 4}, {Add, 2}}, 8, 1.4f, true},
      {"healing the dead rescales the hidden bar only", {{Minus, 12}, {Add, 5}}, 5, 5 * 0.175f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    for (const Step& st : c.steps) {
      if (st.op == Minus) s->minusHealth(st.n);
      if (st.op == Add) s->addHealth(st.n);
      // Set writes the field directly and leaves the bar at 1.75, which is why the case starting
      // at 3 health still expects 1.75 - 4 / 5.7.
      if (st.op == Set) s->health = st.n;
    }
    EXPECT_EQ(s->health, c.health);
    EXPECT_FLOAT_EQ(barWidth(*s), c.bar);
    EXPECT_FLOAT_EQ(s->healthBar->transform().localScale().y, 1) << "only the width changes";
    EXPECT_EQ(s->stay, c.stay);
    EXPECT_EQ(s->healthBar->activeSelf(), c.stay);
    if (!c.stay) {
      for (int i : kMotorParts) EXPECT_FALSE(part(*s, i).get<sb::HingeJoint>()->useMotor());
      for (int i : kFrozenParts) EXPECT_FALSE(part(*s, i).get<sb::RigidBody>()->freezeRotation());
    }
    EXPECT_TRUE(s->joint) << "dying is not being cut apart";
    EXPECT_FALSE(s->timer);
  }
}

TEST_F(StickTest, MinusHealthWithSoundScreamsOnTheRagdollsVoice) {
  const auto before = probe();
  s->minusHealthWithSound(3);
  // Each probe takes a serial itself: with probes at 5 and 7 and the scream at 6, 7 - 5 - 1 = 1.
  EXPECT_EQ(probe() - before - 1, 1u);
  EXPECT_EQ(s->health, 7);
  auto* voice = root->get<sb::SoundPlayer>();
  // Either clip may be picked, so both are accepted here.
  EXPECT_TRUE(voice->clip() == d.stickDead[0] || voice->clip() == d.stickDead[1]);
  EXPECT_TRUE(voice->isPlaying());
}

TEST_F(StickTest, ScreamsUseBothClips) {
  bool used[2] = {false, false};
  // The clip varies from call to call; if both are equally likely, 60 calls miss one of them with
  // a chance of 2 in 2^60.
  for (int i = 0; i < 60; ++i) {
    s->scream();
    const auto& clip = root->get<sb::SoundPlayer>()->clip();
    used[0] = used[0] || clip == d.stickDead[0];
    used[1] = used[1] || clip == d.stickDead[1];
  }
  EXPECT_TRUE(used[0] && used[1]);
}

TEST_F(StickTest, SecondStayOffChangesNothing) {
  s->stayOff();
  expectLimp();
  // What a caller might do to a dead ragdoll between the two calls.
  s->health = 5;
  // The first call left health at 0 and this motor off. Both now hold other values, so a second
  // run of the death steps would show as a reset.
  part(*s, 7).get<sb::HingeJoint>()->setUseMotor(true);
  const auto before = probe();
  s->stayOff();
  EXPECT_EQ(probe() - before - 1, 0u) << "no sound";
  EXPECT_EQ(s->health, 5);
  EXPECT_TRUE(part(*s, 7).get<sb::HingeJoint>()->useMotor());
  EXPECT_TRUE(s->joint);
  EXPECT_FALSE(s->timer);
  EXPECT_TRUE(rootsNamed("blood(Clone)").empty());
}

TEST_F(StickTest, StayOffSkipsPartsWhoseJointIsGone) {
  scene.destroy(part(*s, 8).get<sb::HingeJoint>());
  // The frame lets the removal finish before the part is asked for its hinge again.
  frames(1);
  ASSERT_EQ(part(*s, 8).get<sb::HingeJoint>(), nullptr);
  s->stayOff();
  // Part 8 has no motor left to check, but its rotation must still have been released.
  expectLimp();
}

TEST_F(StickTest, RemovalAfterTwoSeconds) {
  struct Case {
    const char* what;
    bool cut;
  };
  for (const Case& c : {Case{"deleteJoints", true}, Case{"timer set by a cutter", false}}) {
    SCOPED_TRACE(c.what);
    fresh();
    // These references turn false once their object is destroyed, so they can be tested after the
    // removal, when plain pointers would dangle.
    std::vector<sb::Ref<sb::Object>> parts{root};
    for (int i = 0; i < sbtest::kParts; ++i) parts.emplace_back(&part(*s, i));
    auto& world = scene.system<sb::PhysicsWorld>();
    const int jointsBefore = world.jointCount();
    const auto before = probe();
    if (c.cut) s->deleteJoints();
    else s->timer = true;
    EXPECT_EQ(probe() - before - 1, 0u) << "no sound";
    frames(1);
    if (c.cut) {
      expectLimp();
      EXPECT_FALSE(s->joint);
      // Ten hinges go: one for each of the 11 parts except the torso. The world also holds the
      // joints of other ragdolls, so only the difference is meaningful.
      EXPECT_EQ(world.jointCount(), jointsBefore - 10);
      for (int i = 0; i < sbtest::kParts; ++i) EXPECT_EQ(part(*s, i).get<sb::HingeJoint>(), nullptr);
      EXPECT_TRUE(rootsNamed("blood(Clone)").empty()) << "the callers bleed";
    } else {
      EXPECT_TRUE(s->stay);
      EXPECT_EQ(world.jointCount(), jointsBefore);
    }
    frames(97);  // 1.96 s
    for (const auto& p : parts) EXPECT_TRUE(p) << "still there just before 2 s";
    // With the single frame above this makes 101 frames, or 2.02 s.
    frames(3);
    for (const auto& p : parts) EXPECT_FALSE(p) << "root and every part are gone";
  }
}

TEST_F(StickTest, LaterBreakDoesNotRestartTheRemoval) {
  sb::Ref<sb::Object> ref = root;
  s->BrokeJoint();
  frames(50);
  // The second break comes one second into the countdown. The ragdoll is still there after 97
  // frames (1.94 s) and gone after 101 (2.02 s); a restart would have kept it until about 3 s.
  s->BrokeJoint();
  frames(47);
  EXPECT_TRUE(ref);
  frames(4);
  EXPECT_FALSE(ref);
}

TEST_F(StickTest, SlowDeath) {
  struct Case {
    int health;
    std::vector<int> ticks;  // health after each tick
    bool diesAtEnd;
  };
  // Each tick takes 2 health and a slow death has at most four ticks, so 10 ends at 2 and
  // survives, while 6 reaches 0 on the third tick and dies.
  for (const Case& c : {Case{10, {8, 6, 4, 2}, false}, Case{6, {4, 2, 0}, true}}) {
    SCOPED_TRACE(c.health);
    fresh();
    s->health = c.health;
    s->deathing = true;
    std::vector<int> seen;
    std::vector<double> at;
    const auto before = probe();
    const double t0 = scene.time().time();
    // 400 frames are 8 s, about twice what four ticks need, so a fifth tick would be caught as
    // well.
    for (int f = 0; f < 400; ++f) {
      const int h = s->health;
      frames(1);
      if (s->health != h) {
        seen.push_back(s->health);
        at.push_back(scene.time().time() - t0);
      }
    }
    EXPECT_EQ(seen, c.ticks);
    // The fatal tick screams once like the others: three sounds for the ragdoll that starts at 6.
    EXPECT_EQ(probe() - before - 1, c.ticks.size()) << "a scream at each tick";
    ASSERT_FALSE(at.empty());
    EXPECT_GT(at[0], 1.0);
    // The small allowance absorbs rounding in the summed frame times.
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 1.0 - 1e-3);
    EXPECT_EQ(s->stay, !c.diesAtEnd);
    EXPECT_EQ(s->deathing, c.diesAtEnd) << "a finished slow death ends; a fatal one stays flagged";
    // A survivor has its count and timer back at 0, so a later slow death would start from the
    // beginning.
    if (!c.diesAtEnd) {
      EXPECT_EQ(s->deathingCount, 0);
      EXPECT_EQ(s->deathingTimer, 0);
    }
  }
}

TEST_F(StickTest, TwoJointsBreakingInOneStep) {
  // Parts 3 and 5 have neither a motor nor frozen rotation, and each gets its own detector to
  // report its break.
  for (int i : {3, 5}) {
    part(*s, i).get<sb::HingeJoint>()->setBreakForce(100);
    part(*s, i).add<JointBrokeDetect>();
  }
  frames(1);  // the joints are made again with their break force
  sb::Ref<sb::Object> ref = root;
  // The pulls go opposite ways and are far above the break force of 100, so both joints give way
  // in the same frame.
  part(*s, 3).get<sb::RigidBody>()->addForce({3000, 0});
  part(*s, 5).get<sb::RigidBody>()->addForce({-3000, 0});
  const auto before = probe();
  frames(1);
  // The splashes were spawned right after the step, where the torso still is.
  const sb::Vec2 torso = part(*s, 1).transform().position().xy();
  // Each break screams and bleeds on its own, although the ragdoll dies only once.
  EXPECT_EQ(probe() - before - 1, 2u) << "two screams";
  const auto splashes = rootsNamed("blood(Clone)");
  ASSERT_EQ(splashes.size(), 2u);
  for (sb::Object* b : splashes) EXPECT_LT(sb::distance(b->transform().position().xy(), torso), 1e-4f);
  EXPECT_FALSE(s->stay);
  EXPECT_FALSE(s->joint);
  EXPECT_TRUE(s->timer);
  EXPECT_EQ(part(*s, 3).get<sb::HingeJoint>(), nullptr);
  EXPECT_EQ(part(*s, 5).get<sb::HingeJoint>(), nullptr);
  EXPECT_NE(part(*s, 4).get<sb::HingeJoint>(), nullptr) << "the other joints hold";
  // That makes 98 frames since the pull, 1.96 s; the last three bring it to 2.02 s.
  frames(97);
  EXPECT_TRUE(ref);
  frames(3);
  EXPECT_FALSE(ref);
}

TEST_F(StickTest, CreateKrvSpawnsTheSplashAtThePoint) {
  s->createKrv({4, -2});
  const auto splashes = rootsNamed("blood(Clone)");
  ASSERT_EQ(splashes.size(), 1u);
  EXPECT_EQ(splashes[0]->transform().position(), (sb::Vec3{4, -2, 0}));
  EXPECT_EQ(splashes[0]->transform().rotation(), 0);
  EXPECT_TRUE(splashes[0]->activeInHierarchy());
  EXPECT_TRUE(s->stay) << "it uses nothing of the ragdoll";
  // Without a template createKrv() spawns nothing, so the count stays at the one splash from
  // before.
  d.krvObject = nullptr;
  s->createKrv({0, 0});
  EXPECT_EQ(rootsNamed("blood(Clone)").size(), 1u);
}

TEST_F(StickTest, ZombieSkinsComeFromTheirReferences) {
  struct Case {
    int change;  // changeZombie1, 2 or 3
    sb::Object* source;
    int skin;
  };
  // Damage comes first, so the 7 expected below shows that a skin change neither heals nor hurts.
  s->minusHealth(3);
  // The first two are crossed: changeZombie1() takes its sprites from zombie2Real and
  // changeZombie2() from zombie1Real, while stickSkin follows the number of the method.
  for (const Case& c : {Case{1, d.zombie2Real.get(), 1}, Case{2, d.zombie1Real.get(), 2},
                        Case{3, d.zombie3Real.get(), 3}}) {
    SCOPED_TRACE(c.change);
    if (c.change == 1) s->changeZombie1();
    if (c.change == 2) s->changeZombie2();
    if (c.change == 3) s->changeZombie3();
    const stick& look = *c.source->get<stick>();
    for (int i = 0; i < sbtest::kParts; ++i)
      EXPECT_EQ(part(*s, i).get<sb::SpriteRenderer>()->sprite, part(look, i).get<sb::SpriteRenderer>()->sprite);
    EXPECT_EQ(s->stickSkin, c.skin);
    EXPECT_EQ(s->health, 7);
    EXPECT_TRUE(s->stay);
    EXPECT_TRUE(part(*s, 7).get<sb::HingeJoint>()->useMotor());
  }
  s->stayOff();
  s->changeZombie2();
  // The loop ended on the z3 sprites, so z1_0, from zombie1Real, proves that this call changed
  // them.
  EXPECT_EQ(part(*s, 0).get<sb::SpriteRenderer>()->sprite, sb::Sprite{"z1_0"}) << "the dead change too";
}

}  // namespace
