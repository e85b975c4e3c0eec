#include <optional>
#include <string>

#include "ExplosivesFixture.h"
#include "blast/Blast.h"
#include "blast/BlastRows.h"

namespace {

using explosives::BlastInputs;
using explosives::BlastRow;
using sbtest::ExplosivesFixture;

constexpr float kStep = 0.02f;  // one physics step per frame at this frame time
// Heavy enough that no push reaches the physics speed limit in one step.
constexpr float kMass = 10;

sb::Object* findRoot(sb::Scene& scene, const std::string& name) {
  for (sb::Object* o : scene.roots())
    if (o->name() == name) return o;
  return nullptr;
}

// ---- push: direction, magnitude by row and source name, reach ---------------------------------

struct PushCase {
  const char* label;
  const BlastRow* row;
  const char* sourceName;
  float push;  // 0: the row pushes nothing for this source
};

class BlastPushTest : public ExplosivesFixture, public ::testing::WithParamInterface<PushCase> {};

// Bodies next to the centre and grazing the circle get the same push straight away from the
// centre; one at the exact centre (the source's own body) and one just outside get none.
TEST_P(BlastPushTest, SamePushAtEdgeAndNearCentreNoneAtCentreOrOutside) {
  const PushCase& c = GetParam();
  const float r = c.row->radius;
  sb::Object& source = makeBody(c.sourceName, {0, 0}, kMass);
  sb::Object& near = makeBody("near", {0, 1.5f}, kMass);
  sb::Object& edge = makeBody("edge", {r + 0.5f, 0}, kMass);  // left side exactly on the circle
  sb::Object& outside = makeBody("outside", {-(r + 0.6f), 0}, kMass);

  BlastInputs in;
  in.self = &source;
  in.centre = {0, 0};
  explosives::blast(scene, *c.row, in);
  frames(1, kStep);

  // A force acts over one physics step, and the detonators' slow motion shortens the step.
  const float dv = c.push * scene.time().fixedDeltaTime() / kMass;
  EXPECT_EQ(velocityOf(source), sb::Vec2(0, 0));
  EXPECT_NEAR(velocityOf(near).x, 0, 1e-3f);
  EXPECT_NEAR(velocityOf(near).y, dv, dv * 1e-3f + 1e-3f);
  EXPECT_NEAR(velocityOf(edge).x, dv, dv * 1e-3f + 1e-3f);
  EXPECT_NEAR(velocityOf(edge).y, 0, 1e-3f);
  EXPECT_EQ(velocityOf(outside), sb::Vec2(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BlastPushTest,
    ::testing::Values(PushCase{"OilBarrel", &explosives::kBarrelBlast, "oilBure(Clone)", 10000},
                      PushCase{"FuelBarrel", &explosives::kBarrelBlast, "fuel(Clone)", 3000},
                      PushCase{"Bure2Barrel", &explosives::kBarrelBlast, "bure2(Clone)", 3000},
                      PushCase{"Detonator1", &explosives::kDetonator1Blast, "bomb1(Clone)", 10000},
                      PushCase{"Detonator2", &explosives::kDetonator2Blast, "bomb2(Clone)", 10000},
                      PushCase{"Firecracker1", &explosives::kFirecracker1Blast, "petarda1(Clone)", 1000},
                      PushCase{"Firecracker2", &explosives::kFirecracker2Blast, "petarda2(Clone)", 2000},
                      PushCase{"MortarShell", &explosives::kMortarShellBlast, "minobacacRaketa(Clone)", 10000},
                      PushCase{"Bomb1", &explosives::kMissileBlast, "bomb1(Clone)", 5000},
                      PushCase{"Bomb2", &explosives::kMissileBlast, "bomb2(Clone)", 13000},
                      PushCase{"Kasikara", &explosives::kMissileBlast, "kasikara1(Clone)", 7000},
                      PushCase{"Rocket", &explosives::kMissileBlast, "raketa(Clone)", 0},
                      PushCase{"CaseDiffers", &explosives::kMissileBlast, "Bomb1(Clone)", 0}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- ragdolls: one death, one bleed, every part pushed ---------------------------------------

struct DeathCase {
  const char* label;
  const BlastRow* row;
  bool bloodFromSource;  // the source hands in its blood template instead of createKrv
};

class BlastDeathTest : public ExplosivesFixture, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(BlastDeathTest, StandingRagdollDiesOnceBleedsOnceAtFirstPartAndEveryPartIsPushed) {
  const DeathCase& c = GetParam();
  stick& ragdoll = makeRagdoll("Stick(Clone)", {{2, 0}, {2, 2}, {0, -2}});
  BlastInputs in;
  in.centre = {0, 0};
  if (c.bloodFromSource) {
    in.bloodTemplate = &bloodTemplate;
    d.krvObject = nullptr;  // only the source's template can bleed now
  }
  explosives::blast(scene, *c.row, in);

  EXPECT_FALSE(ragdoll.stay);
  EXPECT_EQ(ragdoll.health, 0);
  ASSERT_EQ(countNamed("blood(Clone)"), 1);
  sb::Object* splash = findRoot(scene, "blood(Clone)");
  EXPECT_EQ(splash->transform().position().xy(), sb::Vec2(2, 0));
  EXPECT_TRUE(splash->activeInHierarchy());

  frames(1, kStep);
  const sb::Object& root = ragdoll.object();
  EXPECT_GT(velocityOf(*root.child(0)).x, 0);
  EXPECT_GT(velocityOf(*root.child(1)).y, 0);
  EXPECT_LT(velocityOf(*root.child(2)).y, 0);
  // The splash lies in range of the next blast but is neither pushed nor counted.
  EXPECT_EQ(velocityOf(*splash), sb::Vec2(0, 0));

  // Already down: pushed again, no new blood.
  const sb::Vec2 before = velocityOf(*root.child(0));
  explosives::blast(scene, *c.row, in);
  frames(1, kStep);
  EXPECT_EQ(countNamed("blood(Clone)"), 1);
  EXPECT_GT(velocityOf(*root.child(0)).x, before.x);
  EXPECT_EQ(velocityOf(*splash), sb::Vec2(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Rows, BlastDeathTest,
                         ::testing::Values(DeathCase{"CreateKrv", &explosives::kBarrelBlast, false},
                                           DeathCase{"SourceBlood", &explosives::kDetonator1Blast, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// A ragdoll that stood in the scene from the start (root "Stick", not a copy) is only pushed.
TEST_F(ExplosivesFixture, BlastPushesButNeverKillsARagdollThatIsNotACopy) {
  stick& ragdoll = makeRagdoll("Stick", {{2, 0}, {-2, 0}});
  BlastInputs in;
  explosives::blast(scene, explosives::kDetonator2Blast, in);
  frames(1, kStep);
  EXPECT_TRUE(ragdoll.stay);
  EXPECT_EQ(ragdoll.health, 10);
  EXPECT_EQ(countNamed("blood(Clone)"), 0);
  EXPECT_GT(velocityOf(*ragdoll.object().child(0)).x, 0);
  EXPECT_LT(velocityOf(*ragdoll.object().child(1)).x, 0);
}

// A part whose collider sits on a child without a body of its own is neither pushed nor able
// to kill.
TEST_F(ExplosivesFixture, ColliderWithoutItsOwnBodyNeitherKillsNorIsPushed) {
  sb::Object& root = scene.createObject("Stick(Clone)");
  auto& ragdoll = root.add<stick>();
  sb::Object& part = scene.createObject("part", &root);
  part.transform().setPosition(sb::Vec2{2, 0});
  part.add<sb::Collider>().setBox({1, 1});
  explosives::blast(scene, explosives::kBarrelBlast, BlastInputs{});
  EXPECT_TRUE(ragdoll.stay);
  EXPECT_EQ(countNamed("blood(Clone)"), 0);
}

// ---- priming ----------------------------------------------------------------------------------

struct PrimeCase {
  const char* label;
  const BlastRow* row;
  const char* barrel;
  bool primed;
};

class BlastPrimeTest : public ExplosivesFixture, public ::testing::WithParamInterface<PrimeCase> {};

TEST_P(BlastPrimeTest, PrimesOnlyTheRowsChainNamesAndPushesThePrimed) {
  const PrimeCase& c = GetParam();
  bureExplode& source = makeBarrel("fuel(Clone)", {0, 0});
  source.exp = bureExplode::kBlasting;  // as during its own blast
  bureExplode& other = makeBarrel(c.barrel, {3, 0});
  BlastInputs in;
  in.self = &source.object();
  explosives::blast(scene, *c.row, in);
  EXPECT_EQ(other.exp, c.primed ? bureExplode::kPrimed : bureExplode::kIdle);
  EXPECT_EQ(source.exp, bureExplode::kBlasting);  // never its own
  frames(1, kStep);
  const bool pushes = c.row->push.forSource("fuel(Clone)").has_value();
  EXPECT_EQ(velocityOf(other.object()).x > 0, pushes);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BlastPrimeTest,
    ::testing::Values(PrimeCase{"BarrelPrimesOil", &explosives::kBarrelBlast, "oilBure(Clone)", true},
                      PrimeCase{"BarrelPrimesFuel", &explosives::kBarrelBlast, "fuel(Clone)", true},
                      PrimeCase{"BarrelSkipsBure2", &explosives::kBarrelBlast, "bure2(Clone)", false},
                      PrimeCase{"BarrelSkipsTemplateName", &explosives::kBarrelBlast, "oilBure", false},
                      PrimeCase{"DetonatorPrimesBure2", &explosives::kDetonator1Blast, "bure2(Clone)", true},
                      PrimeCase{"DetonatorSkipsOil", &explosives::kDetonator1Blast, "oilBure(Clone)", false},
                      PrimeCase{"MissilePrimesFuel", &explosives::kMissileBlast, "fuel(Clone)", true},
                      PrimeCase{"MortarPrimesBure2", &explosives::kMortarShellBlast, "bure2(Clone)", true}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- slow motion, sound and effect ------------------------------------------------------------

struct FinishCase {
  const char* label;
  const BlastRow* row;
  bool slow;
  float effectScale;  // 2.5 is the effect template's own scale
  bool setsClip;
};

class BlastFinishTest : public ExplosivesFixture, public ::testing::WithParamInterface<FinishCase> {};

// With nothing in range the blast still plays its sound and shows its effect; only the
// detonators slow the game down.
TEST_P(BlastFinishTest, SlowMotionSoundAndEffectWithNothingInRange) {
  const FinishCase& c = GetParam();
  sb::Object& effect = scene.createTemplate("flash");
  effect.transform().setLocalScale({2.5f, 2.5f});
  sb::Object& speaker = scene.createObject("speaker");
  auto& player = speaker.add<sb::SoundPlayer>();
  player.setClip(sb::AudioClip{"own"});
  BlastInputs in;
  in.centre = {1, 2};
  in.sound = &player;
  if (c.setsClip) in.clip = sb::AudioClip{"explosion"};
  in.effect = &effect;
  explosives::blast(scene, *c.row, in);

  EXPECT_EQ(scene.time().timeScale(), c.slow ? 0.25f : 1.0f);
  EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime(), c.slow ? 0.005f : 0.02f);
  EXPECT_EQ(d.slowMotionGo, c.slow);
  EXPECT_EQ(player.clip().name, c.setsClip ? "explosion" : "own");
  sb::Object* copy = findRoot(scene, "flash(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform().position().xy(), sb::Vec2(1, 2));
  EXPECT_EQ(copy->transform().localScale(), sb::Vec2(c.effectScale, c.effectScale));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BlastFinishTest,
    ::testing::Values(FinishCase{"Barrel", &explosives::kBarrelBlast, false, 4, true},
                      FinishCase{"Detonator1", &explosives::kDetonator1Blast, true, 2.5f, true},
                      FinishCase{"Detonator2", &explosives::kDetonator2Blast, true, 4, true},
                      FinishCase{"Firecracker1", &explosives::kFirecracker1Blast, false, 1.5f, true},
                      FinishCase{"Firecracker2", &explosives::kFirecracker2Blast, false, 1.5f, true},
                      FinishCase{"MortarShellKeepsItsClip", &explosives::kMortarShellBlast, false, 4, false},
                      FinishCase{"Missile", &explosives::kMissileBlast, false, 2.5f, true}),
    [](const auto& info) { return std::string(info.param.label); });

// A second detonation while slowed does not restart the scene controller's count.
TEST_F(ExplosivesFixture, SecondDetonationKeepsTheSlowMotionCount) {
  explosives::blast(scene, explosives::kDetonator1Blast, BlastInputs{});
  d.slowMotionTimer = 0.3f;
  explosives::blast(scene, explosives::kDetonator2Blast, BlastInputs{});
  EXPECT_TRUE(d.slowMotionGo);
  EXPECT_FLOAT_EQ(d.slowMotionTimer, 0.3f);
}

}  // namespace
