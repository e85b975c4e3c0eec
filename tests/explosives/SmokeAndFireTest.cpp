#include <string>
#include <vector>

#include "ExplosivesFixture.h"
#include "explosives/bure1.h"
#include "explosives/bureDim.h"
#include "explosives/bureFire.h"
#include "platform/core/Random.h"

namespace {

using sbtest::ExplosivesFixture;

constexpr float kFrame = 1.0f / 64.0f;

struct SmokingBarrelTest : ExplosivesFixture {
  bure1* barrel = nullptr;

  void SetUp() override {
    sb::Random::seed(7);
    sb::Object& o = makeBody("bureSmoke(Clone)", {0, 0}, 20);
    // The fumes above the lid are the trigger area.
    auto& fumes = o.add<sb::Collider>();
    fumes.setBox({1, 1}, {0, 1.5f});
    fumes.setTrigger(true);
    barrel = &o.add<bure1>();
    barrel->aSource = &o.add<sb::SoundPlayer>();
    barrel->clip = {sb::AudioClip{"scream1"}, sb::AudioClip{"scream2"}};
    sb::Object& puff = scene.createTemplate("puff");
    puff.add<sb::SpriteRenderer>();
    puff.add<bureDim>();
    barrel->dim = &puff;
  }
};

struct FumesCase {
  const char* label;
  const char* root;
  bool standing;
  bool killed;
};

class SmokingBarrelFumesTest : public SmokingBarrelTest, public ::testing::WithParamInterface<FumesCase> {};

// A standing ragdoll copy whose part comes into the fumes dies with a scream from the barrel,
// unpushed and unbled; a ragdoll already down, or one that is not a copy, is left alone.
TEST_P(SmokingBarrelFumesTest, KillsOnlyStandingRagdollCopies) {
  const FumesCase& c = GetParam();
  stick& ragdoll = makeRagdoll(c.root, {{0, 1.5f}});
  if (!c.standing) ragdoll.stayOff();
  frames(2);
  EXPECT_FALSE(ragdoll.stay && c.killed);
  EXPECT_EQ(ragdoll.health, c.killed || !c.standing ? 0 : 10);
  const std::string voice = barrel->aSource->clip().name;
  if (c.killed) EXPECT_TRUE(voice == "scream1" || voice == "scream2") << voice;
  else EXPECT_EQ(voice, "");
  EXPECT_EQ(velocityOf(*ragdoll.object().child(0)), sb::Vec2(0, 0));
  EXPECT_EQ(countNamed("blood(Clone)"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmokingBarrelFumesTest,
                         ::testing::Values(FumesCase{"StandingCopy", "Stick(Clone)", true, true},
                                           FumesCase{"StandingStick3Copy", "Stick3(Clone)", true, true},
                                           FumesCase{"AlreadyDown", "Stick(Clone)", false, false},
                                           FumesCase{"NotACopy", "Stick", true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// Two puffs every 0.6 s, each placed at random near the barrel's centre.
TEST_F(SmokingBarrelTest, SendsUpTwoPuffsEveryPointSixSeconds) {
  frames(38, kFrame);  // 0.59 s
  EXPECT_EQ(countNamed("puff(Clone)"), 0);
  frames(1, kFrame);  // 0.61 s
  EXPECT_EQ(countNamed("puff(Clone)"), 2);
  for (sb::Object* o : scene.roots())
    if (o->name() == "puff(Clone)") {
      const sb::Vec2 p = o->transform().position().xy();
      EXPECT_LE(std::abs(p.x), bure1::kPuffSpreadX);
      EXPECT_LE(std::abs(p.y), bure1::kPuffSpreadY);
      EXPECT_TRUE(o->activeInHierarchy());
    }
  frames(39, kFrame);
  EXPECT_EQ(countNamed("puff(Clone)"), 4);
}

// A puff takes its size once, rises and lives just over 2 s whatever its size.
TEST_F(ExplosivesFixture, SmokePuffRisesAndLivesJustOverTwoSeconds) {
  sb::Random::seed(3);
  for (int i = 0; i < 4; ++i) {
    sb::Object& o = scene.createObject("puff");
    o.transform().setPosition(sb::Vec2{0, 1});
    auto& puff = o.add<bureDim>();
    sb::Ref<sb::Object> ref(&o);
    frames(128, kFrame);  // exactly 2 s
    ASSERT_TRUE(ref);
    EXPECT_GE(puff.scale, bureDim::kMinScale);
    EXPECT_LE(puff.scale, bureDim::kMaxScale);
    EXPECT_EQ(o.transform().localScale(), sb::Vec2(puff.scale, puff.scale));
    EXPECT_NEAR(o.transform().position().y, 1 + bureDim::kRiseSpeed * 2, 1e-3f);
    frames(1, kFrame);
    EXPECT_FALSE(ref);
  }
}

// ---- the fire ---------------------------------------------------------------------------------

struct FireTest : ExplosivesFixture {
  bureFire* fire = nullptr;
  void SetUp() override {
    sb::Object& o = scene.createObject("fire1(Clone)");
    o.add<sb::RigidBody>().setGravityScale(0);
    auto& flames = o.add<sb::Collider>();
    flames.setBox({6, 2});
    flames.setTrigger(true);
    fire = &o.add<bureFire>();
  }
};

// The cool-down is the fire's own: with two ragdolls in it only one burns per 0.5 s window,
// 3 health a time, the first step after each cool-down ends. A ragdoll placed in the scene
// beforehand burns too (the fire knows ragdolls by the root's tag).
TEST_F(FireTest, TwoRagdollsShareTheCoolDown) {
  stick& a = makeRagdoll("Stick(Clone)", {{-1.5f, 0}});
  stick& b = makeRagdoll("Stick", {{1.5f, 0}});
  std::vector<double> burns;
  int before = a.health + b.health;
  for (int f = 0; f < 60; ++f) {  // 1.2 s, one physics step a frame
    frames(1);
    const int now = a.health + b.health;
    if (now != before) {
      EXPECT_EQ(before - now, bureFire::kBurn);
      burns.push_back(scene.time().time());
    }
    before = now;
  }
  ASSERT_EQ(burns.size(), 3u);
  for (std::size_t i = 1; i < burns.size(); ++i) {
    EXPECT_GE(burns[i] - burns[i - 1], bureFire::kCoolDown - 1e-6);
    EXPECT_LE(burns[i] - burns[i - 1], bureFire::kCoolDown + 2 * 0.02 + 1e-6);
  }
  // Each burn screams on the burnt ragdoll's own voice.
  const stick& burnt = a.health < 10 ? a : b;
  EXPECT_EQ(burnt.object().get<sb::SoundPlayer>()->clip().name.rfind("scream", 0), 0u);
}

// Burning to 0 brings the ragdoll down; from then on the fire leaves it alone. A controller on
// a root without the "stick" tag is not a ragdoll to the fire.
TEST_F(FireTest, StopsHurtingOnceTheRagdollIsDownAndNeedsTheRootTag) {
  stick& ragdoll = makeRagdoll("Stick(Clone)", {{0, 0}});
  ragdoll.health = 4;
  stick& untagged = makeRagdoll("Stick2(Clone)", {{2, 0}});
  untagged.object().setTag("Untagged");
  frames(60);
  EXPECT_FALSE(ragdoll.stay);
  EXPECT_EQ(ragdoll.health, 0);
  EXPECT_TRUE(untagged.stay);
  EXPECT_EQ(untagged.health, 10);
}

}  // namespace
