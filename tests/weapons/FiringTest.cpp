// Held weapons in running frames: aiming at the nearest torso, the firing clock that only runs
// while held and survives a release, the shot's placement and push, and a bullet that flies
// through the physics into a ragdoll.
#include "WeaponFixture.h"

#include "platform/render/SpriteRenderer.h"

namespace {

using wtest::WeaponFixture;

struct FiringTest : WeaponFixture {
  puska& gun = makeWeapon("puska1(Clone)", "gun");
};

TEST_F(FiringTest, AHeldGunFiresEveryHalfSecondOnlyWhileHeld) {
  frames(50, 0.04f);  // 2 s lying
  EXPECT_EQ(bulletCount(), 0);
  EXPECT_FLOAT_EQ(gun.timer, 0) << "the clock stands still while it lies";

  hold(gun);
  frames(12, 0.04f);  // 0.48 s
  EXPECT_EQ(bulletCount(), 0);
  frames(1, 0.04f);
  EXPECT_EQ(bulletCount(), 1);
  EXPECT_TRUE(sounding(gun));
  EXPECT_FLOAT_EQ(gun.timer, 0);
  frames(13, 0.04f);
  EXPECT_EQ(bulletCount(), 2);

  // Items that never fire, held just as long.
  for (const char* tag : {"noz", "soker", "busilica"}) {
    puska& blade = makeWeapon("noz1(Clone)", tag, {0, 5});
    hold(blade);
    hold(gun, false);
    frames(40, 0.04f);
    EXPECT_EQ(bulletCount(), 0) << tag;  // the two earlier bullets are gone by now
    EXPECT_FLOAT_EQ(blade.timer, 0) << tag;
    scene.destroy(&blade.object());
  }
}

TEST_F(FiringTest, TheClockCarriesOverARelease) {
  hold(gun);
  frames(8, 0.04f);  // held 0.32 s
  hold(gun, false);
  frames(25, 0.04f);  // a second on the ground
  EXPECT_NEAR(gun.timer, 0.32f, 1e-4);
  hold(gun);
  frames(4, 0.04f);  // 0.48 s in all
  EXPECT_EQ(bulletCount(), 0);
  frames(1, 0.04f);  // a further 0.2 s: the first shot
  EXPECT_EQ(bulletCount(), 1);
}

TEST_F(FiringTest, TheBulletLeavesTheRotatedMuzzleAndIsPushedOnceThroughIt) {
  gun.transform().setPosition(sb::Vec2{1, 2});
  gun.transform().setRotation(90);
  gun.timer = 0.49f;
  hold(gun);
  frames(1, 0.04f);
  sb::Object* bullet = scene.find("metak(Clone)");
  ASSERT_NE(bullet, nullptr);
  EXPECT_TRUE(bullet->activeInHierarchy());
  // (0.55, 0.05) of a frame turned by 90 degrees about the gun.
  EXPECT_NEAR(bullet->transform().position().x, 1 - 0.05f, 1e-4);
  EXPECT_NEAR(bullet->transform().position().y, 2 + 0.55f, 1e-4);
  EXPECT_NEAR(bullet->transform().rotation(), 90, 1e-3);
  EXPECT_EQ(bullet->get<metak1>()->father.get(), &gun.object());

  // One step of 1500 on a body of mass 1 in ordinary force mode: 30 units/s, and no more after.
  hold(gun, false);
  frames(1, 0.04f);
  const sb::Vec2 v = bullet->get<sb::RigidBody>()->velocity();
  const sb::Vec2 muzzle = sb::Vec2{-0.05f, 0.55f}.normalized();
  EXPECT_NEAR(v.length(), 1500 * 0.02f, 0.05);
  EXPECT_NEAR(sb::dot(v.normalized(), muzzle), 1, 1e-4);
  frames(2, 0.04f);
  EXPECT_NEAR(bullet->get<sb::RigidBody>()->velocity().length(), 30, 0.05);
}

TEST_F(FiringTest, AimTurnsToTheNearestTorsoDeadOrAlive) {
  stick& near = makeRagdoll({3, 4});   // 5 away
  stick& far = makeRagdoll({-6, 0});   // 6 away
  hold(gun);
  frames(1);
  EXPECT_NEAR(gun.rot_z, 53.1301f, 1e-3);
  EXPECT_NEAR(gun.transform().rotation(), 53.1301f, 1e-3);
  EXPECT_NEAR(gun.diff.x, 0.6f, 1e-4);
  EXPECT_NEAR(gun.diff.y, 0.8f, 1e-4);

  near.stayOff();
  frames(1);
  EXPECT_NEAR(gun.rot_z, 53.1301f, 1e-3) << "a dead torso is still the nearest";

  gun.transform().setPosition(sb::Vec2{-4, 0});
  frames(1);
  EXPECT_NEAR(std::abs(gun.rot_z), 180, 1e-3);
  EXPECT_EQ(far.object().child(1)->tag(), "telo1");

  // With no torso left the gun keeps its angle; unheld it does not turn at all.
  scene.destroy(&near.object());
  scene.destroy(&far.object());
  frames(1);
  const float kept = gun.transform().rotation();
  frames(3);
  EXPECT_NEAR(gun.transform().rotation(), kept, 1e-3);
  hold(gun, false);
  makeRagdoll({0, 3});
  frames(2);
  EXPECT_NEAR(gun.transform().rotation(), kept, 1e-3);
}

// Aimed at a torso on its left, a held tool is turned upside down; it is drawn mirrored instead
// (its pose, and so its collider and aim, stay as they are). Let go, it is drawn as it lies.
TEST_F(FiringTest, AHeldToolIsDrawnUprightWhicheverWayItFaces) {
  auto& look = gun.object().add<sb::SpriteRenderer>();
  sb::Object& beam = scene.createObject("beam", &gun.object());
  auto& beamLook = beam.add<sb::SpriteRenderer>();
  makeRagdoll({-4, 0});
  frames(1);
  EXPECT_FALSE(look.keepUpright) << "lying";
  hold(gun);
  frames(1);
  EXPECT_NEAR(std::abs(gun.transform().rotation()), 180, 1e-3) << "the pose turns as before";
  EXPECT_TRUE(look.keepUpright);
  EXPECT_TRUE(beamLook.keepUpright) << "the whole item";
  hold(gun, false);
  frames(1);
  EXPECT_FALSE(look.keepUpright);
  EXPECT_FALSE(beamLook.keepUpright);
}

TEST_F(FiringTest, AHeldGunShootsARagdollThroughThePhysics) {
  stick& target = makeRagdoll({4, 0});
  hold(gun);
  frames(18, 0.04f);  // one shot at 0.52 s, then it flies 3.3 units at 30 units/s
  EXPECT_EQ(target.health, 6);
  EXPECT_TRUE(screaming(target));
  EXPECT_EQ(bloodCount(), 1);
  frames(50, 0.04f);  // four more shots
  EXPECT_FALSE(target.stay) << "three hits of 4 kill a ragdoll of 10";
}

}  // namespace
