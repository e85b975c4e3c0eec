#include <gmock/gmock.h>

#include <functional>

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
    HingeJoint::Def pin;
    pin.anchor = {0, 1};
    pin.breakForce = breakForce;
    bob.add<HingeJoint>().define(pin);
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
  // Limits and motor change the live joint: it is not made anew (which would measure the
  // limits from the wheel's angle at that moment).
  h.setUseLimits(true);
  h.setLimits(-10, 60);
  EXPECT_TRUE(h.isConnected());
  step(50);
  EXPECT_NEAR(h.jointAngle(), 60, 1.0);
  EXPECT_NEAR(body(wheel).rotation(), 60, 1.0);
  h.setUseMotor(false);
  EXPECT_TRUE(h.isConnected());
  body(wheel).setAngularVelocity(-200);
  step(50);
  EXPECT_NEAR(h.jointAngle(), -10, 1.0);
  EXPECT_NEAR(body(wheel).rotation(), -10, 1.0);
}

// Joint friction brakes a hinge whose motor is off and leaves a running motor alone. A wheel
// of 1 kg, 1 x 1 (inertia 1/6) pinned at its centre, without gravity or drag.
TEST_F(JointTest, FrictionBrakesTheHingeOnlyWhileItsMotorIsOff) {
  struct Case {
    const char* what;
    float friction;
    bool motor;
    float spinAfterOneSecond;  // degrees per second, from 90
  };
  const float brake = 0.1f * 6 * kRadToDeg;  // friction / inertia, in degrees per second squared
  float x = 0;
  for (const Case& c : {Case{"no friction", 0, false, 90}, Case{"friction", 0.1f, false, 90 - brake},
                        Case{"friction, motor at 90", 0.1f, true, 90}}) {
    SCOPED_TRACE(c.what);
    Object& wheel = box(std::string("wheel ") + c.what, {x, 0}, {1, 1}, 1.0f);
    x += 3;
    body(wheel).setGravityScale(0);
    body(wheel).setAngularDrag(0);
    HingeJoint::Def d;
    d.friction = c.friction;
    d.useMotor = c.motor;
    d.motorSpeed = 90;
    HingeJoint& h = wheel.add<HingeJoint>();
    h.define(d);
    EXPECT_EQ(h.definition().friction, c.friction);
    step();
    body(wheel).setAngularVelocity(90);
    step(50);
    EXPECT_NEAR(body(wheel).angularVelocity(), c.spinAfterOneSecond, 1.5);
    // With the motor switched off the friction brakes the wheel to a stop, and it sleeps.
    h.setUseMotor(false);
    h.setMotorSpeed(200);  // remembered for the motor; not a drive while it is off
    step(200);
    if (c.friction > 0) {
      EXPECT_NEAR(body(wheel).angularVelocity(), 0, 1e-3);
      EXPECT_FALSE(body(wheel).isAwake());
    } else {
      EXPECT_NEAR(body(wheel).angularVelocity(), 90, 1e-3);
    }
  }
}

// A sleeping joint is not checked for breaking; whatever loads it wakes it, and it is checked
// again at once.
TEST_F(JointTest, ASleepingHingeStillBreaksWhenLoaded) {
  struct Case {
    const char* what;
    std::function<void(Object&)> load;
  };
  float x = 0;
  for (const Case& c : {Case{"a lower break force", [](Object& o) { o.get<HingeJoint>()->setBreakForce(5); }},
                        Case{"a push", [](Object& o) { body(o).addForce({0, -2000}); }}}) {
    SCOPED_TRACE(c.what);
    Object& bob = pendulum(std::string("bob ") + c.what, 100.0f);  // holds its 9.81 N
    bob.transform().setPosition(Vec2{x, 0});
    x += 3;
    Recorder& log = bob.add<Recorder>();
    step(100);
    ASSERT_FALSE(body(bob).isAwake());
    ASSERT_EQ(log.count("break"), 0);
    c.load(bob);
    step();
    EXPECT_EQ(log.count("break"), 1);
  }
}

TEST_F(JointTest, DefinitionSetsEverythingAndANewOneRemakesTheJointOnce) {
  Object& arm = box("arm", {0, 0}, {2, 0.2f}, 1.0f);
  body(arm).setGravityScale(0);
  HingeJoint::Def d;
  d.anchor = {-1, 0};  // pinned at its left end
  d.useMotor = true;
  d.motorSpeed = 45;
  d.useLimits = true;
  d.lowerAngle = 30;  // either order
  d.upperAngle = -30;
  d.breakForce = 1e6f;
  HingeJoint& h = arm.add<HingeJoint>();
  h.define(d);
  step(60);
  ASSERT_TRUE(h.isConnected());
  EXPECT_NEAR(h.jointAngle(), 30, 1.0);
  EXPECT_NEAR(distance(arm.transform().transformPoint({-1, 0}), {-1, 0}), 0, 0.01);
  const HingeJoint::Def back = h.definition();
  EXPECT_EQ(back.anchor, d.anchor);
  EXPECT_EQ(back.breakForce, d.breakForce);
  EXPECT_EQ(back.upperAngle, d.upperAngle);
  // A new definition: released now, made from the new settings at the next step (the
  // reference angle is measured again, so the limits count from the arm's angle now).
  d.anchor = {1, 0};
  d.motorSpeed = -45;
  h.define(d);
  EXPECT_FALSE(h.isConnected());
  step();
  EXPECT_TRUE(h.isConnected());
  EXPECT_EQ(world.jointCount(), 1);
  const Vec2 pivot = arm.transform().transformPoint({1, 0});
  step(60);
  EXPECT_NEAR(h.jointAngle(), -30, 1.0);
  EXPECT_NEAR(distance(arm.transform().transformPoint({1, 0}), pivot), 0, 0.01);
}

TEST_F(JointTest, SpawnedCopyIsHingedToItsOwnCounterpart) {
  Object& rig = scene.createTemplate("rig");
  Object& upper = box("upper", {0, 0}, {0.4f, 1}, 1.0f, &rig);
  Object& lower = box("lower", {0, -1}, {0.4f, 1}, 1.0f, &rig);
  HingeJoint::Def knee;
  knee.anchor = {0, 0.5f};
  knee.connectedBody = &body(upper);
  HingeJoint& h = lower.add<HingeJoint>();
  h.define(knee);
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
    DistanceJoint::Def def;
    def.connectedAnchor = bob.transform().position().xy() + Vec2{0, 2};  // a world point
    def.maxDistanceOnly = maxOnly;
    DistanceJoint& d = bob.add<DistanceJoint>();
    d.define(def);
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
  DistanceJoint::Def def;
  def.maxDistanceOnly = true;
  def.connectedBody = &body(b);
  DistanceJoint& rope = a.add<DistanceJoint>();
  rope.define(def);
  step();
  EXPECT_NEAR(rope.distance(), 3, 1e-3);
  body(b).setVelocity({10, 0});
  step(10);
  EXPECT_LT(distance(body(a).position(), body(b).position()), 3.05f);
  EXPECT_GT(distance(body(a).position(), body(b).position()), 2.5f) << "not pulled together";
  // Shortened while live: the same joint pulls the ends in, no remaking.
  rope.setDistance(1);
  EXPECT_TRUE(rope.isConnected());
  step(40);
  EXPECT_LT(distance(body(a).position(), body(b).position()), 1.05f);
  // A rod now: the ends are held apart too.
  rope.setMaxDistanceOnly(false);
  body(b).setVelocity(body(a).velocity() + (body(a).position() - body(b).position()) * 5.0f);
  step(10);
  EXPECT_TRUE(rope.isConnected());
  EXPECT_NEAR(distance(body(a).position(), body(b).position()), 1.0f, 0.05f);
}

// Counts the joint breaks on its object into a number that outlives the object.
struct BreakCounter : Component {
  static constexpr const char* kTypeName = "TestBreakCounter";
  int* breaks = nullptr;
  void onJointBreak(Joint&) override { ++*breaks; }
};

enum class Loss { DestroyObject, DestroyBody, SwitchBodyOff };

// Whatever takes a body away under a live, breakable joint, the joint lets go of its Box2D
// joint at once: nothing is left to read freed memory, nothing breaks, and the joint reads as
// not connected.
TEST_F(JointTest, JointWhoseBodyGoesReadsAsGoneAndNeverBreaks) {
  const struct {
    const char* what;
    bool connectedEnd;  // acts on the connected body (else on the joint's own)
    Loss how;
  } cases[] = {
      {"own object destroyed", false, Loss::DestroyObject},
      {"own body destroyed", false, Loss::DestroyBody},
      {"own body switched off", false, Loss::SwitchBodyOff},
      {"connected object destroyed", true, Loss::DestroyObject},
      {"connected body destroyed", true, Loss::DestroyBody},
      {"connected body switched off", true, Loss::SwitchBodyOff},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Object& top = box("top", {0, 1}, {0.5f, 0.5f}, 1.0f);
    body(top).setKinematic(true);
    Object& bob = box("bob", {0, 0}, {0.5f, 0.5f}, 1.0f);
    int breaks = 0;
    bob.add<BreakCounter>().breaks = &breaks;
    HingeJoint::Def d;
    d.anchor = {0, 1};
    d.connectedBody = &body(top);
    d.breakForce = 1000;
    Ref<HingeJoint> joint = &bob.add<HingeJoint>();
    joint->define(d);
    step(3);
    ASSERT_TRUE(joint->isConnected());
    Object& target = c.connectedEnd ? top : bob;
    switch (c.how) {
      case Loss::DestroyObject: scene.destroy(&target); break;
      case Loss::DestroyBody: scene.destroy(&body(target)); break;
      case Loss::SwitchBodyOff: body(target).setEnabled(false); break;
    }
    step();  // destruction lands at the end of this frame
    EXPECT_EQ(world.jointCount(), 0);
    if (joint) {
      EXPECT_FALSE(joint->isConnected());
      // So weak that a joint still held, or made again, would break under bob's weight.
      joint->setBreakForce(1e-3f);
    }
    step(5);
    EXPECT_EQ(world.jointCount(), 0);
    if (joint) {
      EXPECT_FALSE(joint->isConnected());
    }
    EXPECT_EQ(breaks, 0);
    scene.destroy(scene.find("top"));
    scene.destroy(scene.find("bob"));
    step();
  }
}

}  // namespace
}  // namespace sb::test
