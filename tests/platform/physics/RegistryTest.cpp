#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsComponents.h"

namespace sb::test {
namespace {

TEST(PhysicsRegistry, EveryClassIsFoundByNameWithItsFields) {
  registerPhysicsComponents();
  const struct {
    const char* type;
    std::vector<const char*> fields;
  } expected[] = {
      {"RigidBody", {"mass", "gravityScale", "drag", "angularDrag", "freezeRotation", "kinematic"}},
      {"Collider", {"shape", "size", "offset", "radius", "direction", "points", "isTrigger", "friction", "bounciness"}},
      {"HingeJoint", {"connectedBody", "anchor", "breakForce", "useMotor", "motorSpeed", "useLimits", "upperAngle"}},
      {"DistanceJoint", {"connectedBody", "connectedAnchor", "distance", "maxDistanceOnly", "enableCollision"}},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.type);
    const TypeInfo* t = TypeRegistry::find(e.type);
    ASSERT_NE(t, nullptr);
    for (const char* f : e.fields) EXPECT_NE(t->field(f), nullptr) << f;
  }
}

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
  EXPECT_EQ(world.colliderAtPoint({1, 2.4f}), nullptr);
}

}  // namespace
}  // namespace sb::test
