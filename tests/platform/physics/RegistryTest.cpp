/*
 * Sets non-default values on a template's RigidBody and Collider, spawns a copy, then checks the
 * copy through its getters and through point queries on the physics world.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace sb::test {
namespace {

TEST_F(PhysicsTest, SpawnedCopyKeepsEveryPhysicsSetting) {
  Object& crate = scene.createTemplate("crate");
  RigidBody& rb = crate.add<RigidBody>();
  rb.setMass(3);
  rb.setFreezeRotation(true);
  rb.setGravityScale(0.5f);
  Collider& c = crate.add<Collider>();
  c.setCapsule({2, 0.5f}, Collider::Direction::Horizontal);
  c.setTrigger(true);
  c.setFriction(0.9f);
  Object* copy = scene.spawn(&crate, {1, 2}, 0);
  ASSERT_NE(copy, nullptr);
  RigidBody& crb = *copy->get<RigidBody>();
  Collider& cc = *copy->get<Collider>();
  EXPECT_TRUE(crb.isSimulated());
  EXPECT_EQ(crb.mass(), 3);
  EXPECT_TRUE(crb.freezeRotation());
  EXPECT_EQ(crb.gravityScale(), 0.5f);
  EXPECT_EQ(cc.shape(), Collider::Shape::Capsule);
  EXPECT_EQ(cc.direction(), Collider::Direction::Horizontal);
  EXPECT_TRUE(cc.isTrigger());
  EXPECT_EQ(cc.friction(), 0.9f);
  EXPECT_EQ(world.colliderAtPoint({1.9f, 2}), &cc);  // horizontal: reaches 1 either side
  // The capsule is 0.5 tall and centred at y = 2, so it ends at 2.25 and 2.4 lies above it.
  EXPECT_EQ(world.colliderAtPoint({1, 2.4f}), nullptr);
}

}  // namespace
}  // namespace sb::test
