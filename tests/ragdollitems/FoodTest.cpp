// Food held against a ragdoll: heals the standing up to full health and is used up with the
// drag ended; the dead, a dropped piece or a touch of anything else leave it as it was.
#include "ItemFixture.h"

namespace {

using itemtest::ItemFixture;

struct FoodTest : ItemFixture {};

TEST_F(FoodTest, HealsAStandingRagdollAndIsUsedUp) {
  struct Case {
    int health;  // before
    int heals;
    int after;
  };
  const Case cases[] = {{9, 5, 10}, {3, 2, 5}, {10, 4, 10}, {4, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("health " + std::to_string(c.health) + " +" + std::to_string(c.heals));
    stick& r = ragdoll();
    r.minusHealth(10 - c.health);
    Hrana& h = food(c.heals);
    h.onCollisionEnter(touching(r, 0));
    EXPECT_EQ(r.health, c.after);
    EXPECT_FLOAT_EQ(barWidth(r), 0.175f * static_cast<float>(c.after));
    EXPECT_FALSE(pressed(h));
    EXPECT_EQ(d.pressedInst.get(), nullptr) << "the drag is over";
    EXPECT_TRUE(voicePlaying(r));
    EXPECT_EQ(r.object().get<sb::SoundPlayer>()->clip(), sb::AudioClip{"crunch"}) << "the eating clip";
    EXPECT_TRUE(gone(h)) << "used up";
  }
}

TEST_F(FoodTest, OnlyOnePieceIsEatenWhenItTouchesTwoPartsInOneStep) {
  stick& r = ragdoll();
  r.minusHealth(6);
  Hrana& h = food(2);
  h.onCollisionEnter(touching(r, 0));
  // The ended drag leaves the piece unheld; a second piece pressed meanwhile must not make the
  // one already eaten count again.
  h.object().get<stickPress>()->press = true;
  h.onCollisionEnter(touching(r, 1));
  EXPECT_EQ(r.health, 6);
}

TEST_F(FoodTest, DoesNothingAndStaysUnlessHeldAgainstAStandingRagdoll) {
  struct Case {
    const char* what;
    bool dead;
    bool held;
    bool bodyPart;
  };
  const Case cases[] = {
      {"a dead ragdoll", true, true, true},
      {"dropped, not held", false, false, true},
      {"something that is no body part", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stick& r = ragdoll();
    r.minusHealth(3);
    if (c.dead) r.stayOff();
    const int health = r.health;
    Hrana& h = food(5, c.held);
    sb::Collision touch = touching(r, 1);
    if (!c.bodyPart) touch.object->setTag("Untagged");
    h.onCollisionEnter(touch);
    EXPECT_EQ(r.health, health);
    EXPECT_EQ(pressed(h), c.held);
    EXPECT_EQ(d.pressedInst.get(), c.held ? &h.object() : nullptr);
    EXPECT_FALSE(voicePlaying(r));
    EXPECT_FALSE(gone(h));
  }
}

}  // namespace
