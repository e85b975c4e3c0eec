#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"

namespace sb::test {
namespace {

class JointTest : public PhysicsTest {
 protected:
  // A 1 kg weight pinned to the world one unit above its centre.
  Object& pendulum(const std::string& name, float breakForce) {
    Object& bob = box(name, {0, 0}, {0.5f, 0.5f}, 1.0f);
    HingeJoint& h = bob.add<HingeJoint>();
    h.setAnchor({0, 1});
    h.setBreakForce(breakForce);
    return bob;
  }
};

TEST_F(JointTest, HingePastItsBreakForceBreaksOnceAndReportsIt) {
  Object& weak = pendulum("weak", 5.0f);  // holds 9.81 N of weight: too weak
  Recorder& log = weak.add<Recorder>();
  Ref<HingeJoint> joint = weak.get<HingeJoint>();
  EXPECT_FALSE(joint->isConnected());  // made at the next step
  step();
  EXPECT_EQ(log.count("break", "broken"), 1);  // already broken and released when it is told
  EXPECT_EQ(world.jointCount(), 0);
  EXPECT_FALSE(joint);  // the broken joint leaves its object at frame end
  EXPECT_EQ(weak.get<HingeJoint>(), nullptr);
  step(30);
  EXPECT_EQ(log.count("break"), 1);
  EXPECT_LT(body(weak).position().y, -1.0f);  // falls free
}

TEST_F(JointTest, StrongHingeHolds) {
  Object& strong = pendulum("strong", 100.0f);
  Recorder& log = strong.add<Recorder>();
  body(strong).setVelocity({3, 0});  // swinging adds to the load
  step(100);
  EXPECT_EQ(log.count("break"), 0);
  ASSERT_NE(strong.get<HingeJoint>(), nullptr);
  EXPECT_TRUE(strong.get<HingeJoint>()->isConnected());
  EXPECT_NEAR(distance(body(strong).position(), {0, 1}), 1.0f, 0.02f);
  EXPECT_GT(strong.get<HingeJoint>()->reactionForce().length(), 1.0f);
}

TEST_F(JointTest, MotorSpeedAndLimitsAreInDegrees) {
  Object& wheel = box("wheel", {0, 0}, {1, 1}, 1.0f);
  body(wheel).setGravityScale(0);
  HingeJoint& h = wheel.add<HingeJoint>();  // pinned at its centre
  h.setUseMotor(true);
  h.setMotorSpeed(90);
  step(25);
  EXPECT_NEAR(body(wheel).angularVelocity(), 90, 0.5);
  EXPECT_NEAR(h.jointSpeed(), 90, 0.5);
  EXPECT_NEAR(h.jointAngle(), 90 * 25 * kStep, 2.0);
  h.setUseLimits(true);
  h.setLimits(-10, 60);
  step(50);
  EXPECT_NEAR(h.jointAngle(), 60, 1.0);
  h.setUseMotor(false);
  body(wheel).setAngularVelocity(-200);
  step(50);
  EXPECT_NEAR(h.jointAngle(), -10, 1.0);
}

TEST_F(JointTest, SpawnedCopyIsHingedToItsOwnCounterpart) {
  Object& rig = scene.createTemplate("rig");
  Object& upper = box("upper", {0, 0}, {0.4f, 1}, 1.0f, &rig);
  Object& lower = box("lower", {0, -1}, {0.4f, 1}, 1.0f, &rig);
  HingeJoint& h = lower.add<HingeJoint>();
  h.setAnchor({0, 0.5f});
  h.setConnectedBody(&body(upper));
  Object* copy = scene.spawn(&rig, {10, 5}, 0);
  ASSERT_NE(copy, nullptr);
  Object* cu = copy->findChild("upper");
  Object* cl = copy->findChild("lower");
  ASSERT_TRUE(cu && cl);
  HingeJoint* ch = cl->get<HingeJoint>();
  EXPECT_EQ(ch->connectedBody(), cu->get<RigidBody>());
  step();
  EXPECT_TRUE(ch->isConnected());
  EXPECT_FALSE(h.isConnected());  // the template is never simulated
  EXPECT_EQ(world.jointCount(), 1);
  step(40);
  // Falling together, pinned end to end.
  EXPECT_LT(cu->transform().position().y, 4.0f);
  EXPECT_NEAR(distance(cl->transform().transformPoint({0, 0.5f}), cu->transform().transformPoint({0, -0.5f})), 0,
              0.02);
}

TEST_F(JointTest, ConnectedBodyChangesRemakeTheJoint) {
  Object& a = box("a", {0, 0}, {0.5f, 0.5f}, 1.0f);
  Object& b = box("b", {2, 0}, {0.5f, 0.5f}, 1.0f);
  Object& c = box("c", {5, 0}, {0.5f, 0.5f}, 1.0f);
  for (Object* o : {&a, &b, &c}) body(*o).setGravityScale(0);
  HingeJoint& h = b.add<HingeJoint>();
  h.setConnectedBody(&body(a));
  step();
  EXPECT_EQ(h.connectedAnchor(), (Vec2{2, 0}));  // placed under the anchor, in a's space
  h.setConnectedBody(&body(c));
  EXPECT_FALSE(h.isConnected());
  step();
  ASSERT_TRUE(h.isConnected());
  body(c).setFreezeRotation(true);  // so c pulls b along instead of swinging about it
  body(c).setVelocity({0, 8});
  step(10);
  EXPECT_GT(body(b).position().y, 0.5f);  // c drags b along now
  EXPECT_NEAR(body(a).position().y, 0, 1e-5);
  // The connected body's object goes: the joint holds nothing, rather than pinning b in the air.
  scene.destroy(&c);
  step();
  EXPECT_FALSE(h.isConnected());
  EXPECT_EQ(world.jointCount(), 0);
  // Removing the component removes the joint.
  h.setConnectedBody(&body(a));
  step();
  EXPECT_TRUE(h.isConnected());
  scene.destroy(&h);
  step();
  EXPECT_EQ(world.jointCount(), 0);
}

TEST_F(JointTest, DistanceJointLimitsOnlyTheMaximum) {
  for (bool maxOnly : {true, false}) {
    SCOPED_TRACE(maxOnly ? "rope" : "rod");
    Object& bob = ball(maxOnly ? "rope" : "rod", {maxOnly ? 0.0f : 10.0f, -2}, 0.1f, 1.0f);
    DistanceJoint& d = bob.add<DistanceJoint>();
    d.setAnchor({0, 0});
    d.setConnectedAnchor(bob.transform().position().xy() + Vec2{0, 2});
    d.setAutoConfigureConnectedAnchor(false);
    d.setMaxDistanceOnly(maxOnly);
    const Vec2 pin = d.connectedAnchor();
    step();
    EXPECT_NEAR(d.distance(), 2, 1e-4);
    // Hanging: never further than 2.
    body(bob).setVelocity({0, -5});
    float far = 0;
    for (int i = 0; i < 20; ++i) {
      step();
      far = std::max(far, distance(body(bob).position(), pin));
    }
    EXPECT_LT(far, 2.02f);
    // Thrown up towards the pin: a rope goes slack, a rod does not.
    body(bob).setVelocity({0, 6});
    step(5);
    if (maxOnly) EXPECT_LT(distance(body(bob).position(), pin), 1.6f);
    else EXPECT_NEAR(distance(body(bob).position(), pin), 2.0f, 0.05f);
  }
}

TEST_F(JointTest, DistanceJointAddedAtRunTimeKeepsTheGapBetweenTheTwoObjects) {
  // What the rope tool does: add the joint, connect it, set nothing else.
  Object& a = ball("a", {0, 5}, 0.2f, 1.0f);
  Object& b = ball("b", {3, 5}, 0.2f, 1.0f);
  step();
  DistanceJoint& rope = a.add<DistanceJoint>();
  rope.setMaxDistanceOnly(true);
  rope.setConnectedBody(&body(b));
  step();
  EXPECT_NEAR(rope.distance(), 3, 1e-3);
  body(b).setVelocity({10, 0});
  step(10);
  EXPECT_LT(distance(body(a).position(), body(b).position()), 3.05f);
  EXPECT_GT(distance(body(a).position(), body(b).position()), 2.5f) << "not pulled together";
}

}  // namespace
}  // namespace sb::test
