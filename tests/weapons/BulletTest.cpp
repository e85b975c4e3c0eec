// The bullet on its own: damage by the shooter's copy name, one hit per bullet, ricochets that
// do not count, and its 1.5 s life.
#include "WeaponFixture.h"

namespace {

using wtest::WeaponFixture;

struct BulletTest : WeaponFixture {
  /// A live bullet far from everything, fired by an object of this name (or by nothing).
  metak1& makeBullet(const char* shooter) {
    sb::Object* b = scene.spawn(&bulletTemplate, {-20, 20}, 0);
    b->setActive(true);
    metak1& m = *b->get<metak1>();
    if (shooter) m.father = &scene.createObject(shooter);
    return m;
  }
};

TEST_F(BulletTest, DamageFollowsTheShootersName) {
  struct Case {
    const char* shooter;  // nullptr: the shooter is gone
    int healthBefore;
    int healthAfter;
    bool stay;
  };
  const Case cases[] = {
      {"puska1(Clone)", 10, 6, true}, {"puska2(Clone)", 10, 6, true}, {"puska3(Clone)", 10, 6, true},
      {"puska6(Clone)", 10, 6, true}, {"puska7(Clone)", 10, 6, true}, {"puska9(Clone)", 10, 6, true},
      {"puska4(Clone)", 10, 7, true}, {"puska5(Clone)", 10, 7, true}, {"puska8(Clone)", 10, 7, true},
      {"tenk2(Clone)", 10, 0, false}, {"tenk3(Clone)", 10, 0, false},
      {"puska4(Clone)", 4, 1, true},  // 3 leaves 1
      {"puska4(Clone)", 3, 0, false}, // 3 kills at 3
      // Not in the table: a scream and blood, no harm.
      {"puska10(Clone)", 10, 10, true}, {"Puska1(Clone)", 10, 10, true}, {"puska1", 10, 10, true},
      {"tenk1(Clone)", 10, 10, true}, {nullptr, 10, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shooter ? c.shooter : "(gone)");
    stick& target = makeRagdoll({3, 0});
    target.health = c.healthBefore;
    metak1& bullet = makeBullet(c.shooter);
    const int bloodBefore = bloodCount();
    bullet.onCollisionEnter(touching(target, 1, {2.9f, 0.05f}));
    EXPECT_EQ(target.health, c.healthAfter);
    EXPECT_EQ(target.stay, c.stay);
    EXPECT_TRUE(screaming(target));
    EXPECT_EQ(bloodCount() - bloodBefore, 1);
    EXPECT_TRUE(bullet.contact);
  }
  sb::Object* splash = scene.find("blood(Clone)");
  ASSERT_NE(splash, nullptr);
  EXPECT_NEAR(splash->transform().position().x, 2.9f, 1e-4) << "blood at the contact point";
  EXPECT_NEAR(splash->transform().position().y, 0.05f, 1e-4);
}

TEST_F(BulletTest, OneBulletHurtsOnceAndOnlyRagdollPartsUseItUp) {
  stick& target = makeRagdoll({3, 0});
  metak1& bullet = makeBullet("puska1(Clone)");
  sb::Object& wall = scene.createObject("Zid2");
  sb::Collision onWall;
  onWall.collider = &wall.add<sb::Collider>();
  onWall.object = &wall;
  bullet.onCollisionEnter(onWall);
  EXPECT_FALSE(bullet.contact) << "a ricochet keeps the bullet live";
  // Two parts in the same step.
  bullet.onCollisionEnter(touching(target, 1));
  bullet.onCollisionEnter(touching(target, 0));
  EXPECT_EQ(target.health, 6);
  EXPECT_EQ(bloodCount(), 1);
  // A spent bullet does nothing to another ragdoll either.
  stick& other = makeRagdoll({-3, 0});
  bullet.onCollisionEnter(touching(other, 1));
  EXPECT_EQ(other.health, 10);
  EXPECT_FALSE(screaming(other));
}

TEST_F(BulletTest, ADeadRagdollBleedsWithoutAScream) {
  stick& target = makeRagdoll({3, 0});
  target.stayOff();
  metak1& bullet = makeBullet("tenk2(Clone)");
  bullet.onCollisionEnter(touching(target, 4));
  EXPECT_FALSE(screaming(target));
  EXPECT_EQ(target.health, 0);
  EXPECT_EQ(bloodCount(), 1);
  EXPECT_TRUE(bullet.contact);
}

TEST_F(BulletTest, ABulletGoesOneAndAHalfSecondsAfterTheShotHitOrNot) {
  sb::Ref<sb::Object> flying = &makeBullet("puska1(Clone)").object();
  metak1& spent = makeBullet("puska1(Clone)");
  spent.contact = true;
  sb::Ref<sb::Object> spentRef = &spent.object();
  frames(37, 0.04f);  // 1.48 s
  EXPECT_TRUE(flying);
  EXPECT_TRUE(spentRef);
  frames(2, 0.04f);
  EXPECT_FALSE(flying);
  EXPECT_FALSE(spentRef);
}

}  // namespace
