// Syringes held against a ragdoll: each kind on a standing, a dead and a cut-apart ragdoll, the
// serums between every pair of looks, one slow death from two quick pokes, nothing from a
// syringe that merely lies there, a sound at every fresh touch, and the needle's aim.
#include "ItemFixture.h"
#include "common/EventCapture.h"

#include <cmath>

namespace {

using itemtest::ItemFixture;

struct SyringeTest : ItemFixture {};

enum class State { Standing, Dead, CutApart };

const char* stateName(State s) { return s == State::Standing ? "standing" : s == State::Dead ? "dead" : "cut apart"; }

TEST_F(SyringeTest, EachKindOnAStandingADeadAndACutApartRagdoll) {
  struct Case {
    int number;
    State before;
    bool stay, joint;  // afterwards
    int skin;
    bool deathing;
    bool screamed;
    int blood;
  };
  const Case cases[] = {
      {1, State::Standing, false, true, 0, false, true, 1},
      {1, State::Dead, false, true, 0, false, false, 0},
      {1, State::CutApart, false, false, 0, false, false, 0},
      {2, State::Standing, true, true, 1, false, false, 1},
      {2, State::Dead, false, true, 1, false, false, 1},
      {2, State::CutApart, false, false, 1, false, false, 1},
      {3, State::Standing, true, true, 2, false, false, 1},
      {3, State::Dead, false, true, 2, false, false, 1},
      {3, State::CutApart, false, false, 2, false, false, 1},
      {4, State::Standing, true, true, 3, false, false, 1},
      {4, State::Dead, false, true, 3, false, false, 1},
      {4, State::CutApart, false, false, 3, false, false, 1},
      {5, State::Standing, false, false, 0, false, true, 1},
      {5, State::Dead, false, false, 0, false, true, 1},  // intact joints still cut
      {5, State::CutApart, false, false, 0, false, false, 0},
      {6, State::Standing, true, true, 0, true, false, 1},
      {6, State::Dead, false, true, 0, false, false, 0},
      {6, State::CutApart, false, false, 0, false, false, 0},
      // A number outside the six kinds only sounds.
      {0, State::Standing, true, true, 0, false, false, 0},
      {7, State::Standing, true, true, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("syringe " + std::to_string(c.number) + " on a " + stateName(c.before) + " ragdoll");
    stick& r = ragdoll();
    if (c.before == State::Dead) r.stayOff();
    if (c.before == State::CutApart) r.deleteJoints();
    spric& s = syringe(c.number);
    const int bloodBefore = bloodCount();
    sbtest::EventCapture events;
    s.onCollisionEnter(touching(r, 1));
    EXPECT_EQ(r.stay, c.stay);
    // A ragdoll the needle kills says which syringe did it.
    const auto deaths = events.of("death");
    ASSERT_EQ(deaths.size(), c.before == State::Standing && !c.stay ? 1u : 0u);
    if (!deaths.empty()) {
      EXPECT_EQ(deaths[0]["source"], s.object().name());
    }
    EXPECT_EQ(r.joint, c.joint);
    EXPECT_EQ(r.stickSkin, c.skin);
    EXPECT_EQ(r.deathing, c.deathing);
    EXPECT_EQ(voicePlaying(r), c.screamed);
    EXPECT_EQ(bloodCount() - bloodBefore, c.blood);
    EXPECT_TRUE(s.object().get<sb::SoundPlayer>()->isPlaying()) << "every touch sounds";
    EXPECT_EQ(s.object().get<sb::SoundPlayer>()->clip(), sb::AudioClip{"inject"});
    EXPECT_TRUE(pressed(s)) << "the drag goes on";
    EXPECT_EQ(d.pressedInst.get(), &s.object());
    EXPECT_FALSE(gone(s)) << "never used up";
  }
}

TEST_F(SyringeTest, BloodComesOutWhereTheNeedleTouched) {
  stick& r = ragdoll();
  syringe(2).onCollisionEnter(touching(r, 4, {1.25f, 2.5f}));
  const auto splashes = rootsNamed("blood(Clone)");
  ASSERT_EQ(splashes.size(), 1u);
  EXPECT_FLOAT_EQ(splashes[0]->transform().position().x, 1.25f);
  EXPECT_FLOAT_EQ(splashes[0]->transform().position().y, 2.5f);
}

TEST_F(SyringeTest, SerumsTurnAnyLookIntoTheirOwnUnlessItIsThereAlready) {
  // Serum 2 gives look 1 with the sprites of zombie2Real, 3 look 2 with zombie1Real's, 4 look 3
  // with zombie3Real's.
  struct Serum {
    int number, look;
    const char* sprites;
  };
  const Serum serums[] = {{2, 1, "z2"}, {3, 2, "z1"}, {4, 3, "z3"}};
  const char* lookSprites[] = {"human", "z2", "z1", "z3"};
  for (const Serum& serum : serums) {
    for (int from = 0; from <= 3; ++from) {
      SCOPED_TRACE("serum " + std::to_string(serum.number) + " on look " + std::to_string(from));
      stick& r = ragdoll();
      if (from == 1) r.changeZombie1();
      if (from == 2) r.changeZombie2();
      if (from == 3) r.changeZombie3();
      const int bloodBefore = bloodCount();
      syringe(serum.number).onCollisionEnter(touching(r, 0));
      const bool changes = from != serum.look;
      EXPECT_EQ(r.stickSkin, serum.look);
      EXPECT_EQ(bloodCount() - bloodBefore, changes ? 1 : 0);
      const char* expected = changes ? serum.sprites : lookSprites[from];
      for (int i = 0; i < sbtest::kParts; ++i)
        EXPECT_EQ(part(r, i).get<sb::SpriteRenderer>()->sprite, sb::Sprite{std::string(expected) + "_" + std::to_string(i)})
            << "part " << i;
      EXPECT_TRUE(r.stay);
      EXPECT_EQ(r.health, 10);
    }
  }
}

TEST_F(SyringeTest, TwoQuickPoisonPokesStartOneSlowDeath) {
  stick& r = ragdoll();
  spric& poison = syringe(6);
  const auto before = probe();
  poison.onCollisionEnter(touching(r, 1));
  frames(10);  // 0.2 s
  poison.onCollisionEnter(touching(r, 3));
  EXPECT_EQ(probe() - before - 1, 2u) << "both pokes sound, and nothing else yet";
  EXPECT_EQ(bloodCount(), 1) << "only the first poke took";
  EXPECT_TRUE(r.deathing);
  frames(250);  // 5 s: one slow death runs its four ticks of 2 and ends
  EXPECT_TRUE(r.stay);
  EXPECT_EQ(r.health, 2) << "one slow death, not two";
  EXPECT_FALSE(r.deathing);

  // Once it has ended, a new one may start.
  poison.onCollisionEnter(touching(r, 1));
  EXPECT_TRUE(r.deathing);
}

TEST_F(SyringeTest, ALyingSyringeDoesNothingAndAHeldOneSoundsAtEveryFreshTouch) {
  stick& r = ragdoll();
  for (int number = 1; number <= 6; ++number) {
    SCOPED_TRACE("syringe " + std::to_string(number));
    spric& lying = syringe(number, false);
    const auto before = probe();
    lying.onCollisionEnter(touching(r, 1));
    EXPECT_EQ(probe() - before - 1, 0u) << "no sound";
    EXPECT_TRUE(r.stay);
    EXPECT_TRUE(r.joint);
    EXPECT_EQ(r.stickSkin, 0);
    EXPECT_FALSE(r.deathing);
    EXPECT_EQ(bloodCount(), 0);
    scene.destroy(&lying.object());
  }

  // Held: the lethal kind kills once; each later touch, on any part tag, only sounds.
  spric& lethal = syringe(1);
  const auto before = probe();
  for (int p : {1, 0, 5, 1}) lethal.onCollisionEnter(touching(r, p));
  EXPECT_EQ(probe() - before - 1, 4u + 1u) << "four touches and one scream";
  EXPECT_FALSE(r.stay);
  EXPECT_EQ(bloodCount(), 1);

  // Touching something that is not a ragdoll part is no touch at all.
  sb::Object& crate = scene.createObject("crate");
  sb::Collision onCrate;
  onCrate.collider = &crate.add<sb::Collider>();
  onCrate.object = &crate;
  const auto afterRagdoll = probe();
  lethal.onCollisionEnter(onCrate);
  EXPECT_EQ(probe() - afterRagdoll - 1, 0u);
}

TEST_F(SyringeTest, HeldItTurnsItsNeedleToTheNearestTorsoEachPhysicsStep) {
  stick& near = ragdoll(sb::Vec2{0, 3});
  ragdoll(sb::Vec2{-8, 3});
  spric& s = syringe(1, true, sb::Vec2{3, -1});
  s.object().get<sb::RigidBody>()->setAngularVelocity(0);
  frames(1);
  const sb::Vec2 here = s.transform().position().xy();
  const sb::Vec2 torso = part(near, 1).transform().position().xy();
  const sb::Vec2 want = (torso - here).normalized();
  // The local negative y axis, in the world.
  const float a = s.transform().rotation() * sb::kDegToRad;
  const sb::Vec2 needle{std::sin(a), -std::cos(a)};
  EXPECT_NEAR(needle.x, want.x, 0.02f);
  EXPECT_NEAR(needle.y, want.y, 0.02f);
  EXPECT_NEAR(s.rot_z, std::atan2(want.y, want.x) * sb::kRadToDeg, 1.0f);
  EXPECT_NEAR(std::hypot(s.diff.x, s.diff.y), 1.0f, 1e-3f);

  // Let go, it is left as it lies.
  s.object().get<stickPress>()->press = false;
  s.transform().setRotation(10);
  frames(3);
  EXPECT_NEAR(s.transform().rotation(), 10, 1e-3f);
}

}  // namespace
