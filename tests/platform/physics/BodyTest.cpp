#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsFixture.h"
#include "common/LogCapture.h"
#include "platform/physics/HingeJoint.h"

namespace sb::test {
namespace {

using ::testing::FloatNear;

TEST_F(PhysicsTest, ForceActsForOneStepOnly) {
  Object& o = box("crate", {0, 0}, {1, 1}, 2.0f);
  body(o).setGravityScale(0);
  body(o).addForce({10, 0});
  step();
  // dv = F * dt / m, once.
  EXPECT_NEAR(body(o).velocity().x, 10 * kStep / 2, 1e-5);
  step(3);
  EXPECT_NEAR(body(o).velocity().x, 10 * kStep / 2, 1e-5);
}

TEST_F(PhysicsTest, MassIsStatedNotDerivedFromSize) {
  Object& big = box("big", {0, 0}, {4, 4}, 1.0f);
  Object& small = box("small", {10, 0}, {0.5f, 0.5f}, 1.0f);
  for (Object* o : {&big, &small}) {
    body(*o).setGravityScale(0);
    body(*o).addForce({5, 0});
  }
  step();
  EXPECT_NEAR(body(big).velocity().x, body(small).velocity().x, 1e-6);
  body(big).setMass(5);
  body(big).addForce({5, 0});
  step();
  EXPECT_NEAR(body(big).velocity().x, 5 * kStep / 1 + 5 * kStep / 5, 1e-5);
}

TEST_F(PhysicsTest, AngularVelocityIsInDegrees) {
  Object& o = box("wheel", {0, 0}, {1, 1}, 1.0f);
  body(o).setGravityScale(0);
  body(o).setAngularDrag(0);
  body(o).setAngularVelocity(90);
  EXPECT_NEAR(body(o).angularVelocity(), 90, 1e-3);
  step(10);
  EXPECT_NEAR(o.transform().rotation(), 90 * 10 * kStep, 1e-3);
  EXPECT_NEAR(body(o).rotation(), 18, 1e-3);
}

TEST_F(PhysicsTest, PoseIsWrittenBackThroughTheParent) {
  // The parent is turned and mirrored: the child's local pose must still put it where the body is.
  Object& rig = scene.createObject("rig");
  rig.transform().setPosition(Vec2{3, 1});
  rig.transform().setRotation(30);
  rig.transform().setLocalScale({-1, 1});
  Object& part = box("part", {4, 2}, {1, 1}, 1.0f, &rig);
  body(part).setVelocity({1, 0});
  step(5);
  Vec2 p = body(part).position();
  EXPECT_LT(p.y, 2.0f);  // falling
  EXPECT_NEAR(part.transform().position().x, p.x, 1e-4);
  EXPECT_NEAR(part.transform().position().y, p.y, 1e-4);
  EXPECT_NEAR(part.transform().rotation(), body(part).rotation(), 1e-3);
  // The parent object itself has no body and stays put.
  EXPECT_EQ(rig.transform().position().xy(), (Vec2{3, 1}));
}

TEST_F(PhysicsTest, SettingATransformTeleportsTheBodiesBelow) {
  Object& rig = scene.createObject("rig");
  Object& a = box("a", {0, 0}, {1, 1}, 1.0f, &rig);
  Object& b = box("b", {2, 0}, {1, 1}, 1.0f, &rig);
  body(a).setVelocity({0, 3});
  a.transform().setPosition(Vec2{5, 5});
  EXPECT_EQ(body(a).position(), (Vec2{5, 5}));
  EXPECT_NEAR(body(a).velocity().y, 3, 1e-6);  // a teleport keeps the velocity
  rig.transform().setPosition(Vec2{0, 10});
  EXPECT_NEAR(body(b).position().x, 2, 1e-5);
  EXPECT_NEAR(body(b).position().y, 10, 1e-5);
  rig.transform().setRotation(90);
  EXPECT_NEAR(body(b).position().x, 0, 1e-5);
  EXPECT_NEAR(body(b).position().y, 12, 1e-5);
  EXPECT_NEAR(body(b).rotation(), 90, 1e-3);
}

TEST_F(PhysicsTest, MovePositionReachesTheTargetInOneStepThenStops) {
  Object& anchor = box("anchor", {0, 0}, {0.2f, 0.2f}, 1.0f);
  body(anchor).setKinematic(true);
  body(anchor).movePosition({1, -2});
  EXPECT_EQ(body(anchor).position(), (Vec2{0, 0}));  // a physics move, not a teleport
  step();
  EXPECT_NEAR(body(anchor).position().x, 1, 1e-5);
  EXPECT_NEAR(body(anchor).position().y, -2, 1e-5);
  EXPECT_EQ(body(anchor).velocity(), (Vec2{0, 0}));
  step();
  EXPECT_NEAR(body(anchor).position().x, 1, 1e-5);
}

TEST_F(PhysicsTest, ColliderHangsOnTheBodyWhateverTheComponentOrder) {
  Object& o = scene.createObject("late body");
  Collider& c = o.add<Collider>();  // no body yet: a static body of its own
  EXPECT_EQ(c.attachedRigidbody(), nullptr);
  EXPECT_EQ(world.bodyCount(), 1);
  RigidBody& rb = o.add<RigidBody>();
  EXPECT_EQ(c.attachedRigidbody(), &rb);
  EXPECT_EQ(world.bodyCount(), 1);
  // Switching the body off leaves the collider static again; on puts it back.
  rb.setEnabled(false);
  EXPECT_EQ(c.attachedRigidbody(), nullptr);
  EXPECT_TRUE(c.isAttached());
  EXPECT_EQ(world.bodyCount(), 1);
  rb.setEnabled(true);
  EXPECT_EQ(c.attachedRigidbody(), &rb);
  // Deactivating the object removes everything from the world.
  o.setActive(false);
  EXPECT_EQ(world.bodyCount(), 0);
}

TEST_F(PhysicsTest, ChildCollidersShapeTheParentBody) {
  // A body whose only collider sits on a child one unit to the right: the centre of mass is there.
  Object& o = scene.createObject("lever");
  RigidBody& rb = o.add<RigidBody>();
  Object& arm = box("arm", {1, 0}, {0.5f, 0.5f}, 0, &o);
  EXPECT_EQ(collider(arm).attachedRigidbody(), &rb);
  EXPECT_NEAR(rb.worldCenterOfMass().x, 1, 1e-5);
  EXPECT_EQ(world.colliderAtPoint({1, 0}), &collider(arm));
  // Moving the child relative to the body rebuilds its shape.
  arm.transform().setLocalPosition({-1, 0, 0});
  EXPECT_EQ(world.colliderAtPoint({1, 0}), nullptr);
  EXPECT_EQ(world.colliderAtPoint({-1, 0}), &collider(arm));
}

TEST_F(PhysicsTest, ReparentedColliderHangsOnAndMovesWithItsNewBody) {
  // "held" stays where it is; "faller" moves down 0.1 a step. The part starts at (5, 5).
  enum Owner { None, Held, Faller };
  const struct {
    const char* what;
    Owner from, to;
    bool keepWorldPose;
    Vec2 afterMove;  // where the part is once the faller has moved 2.5 down
  } cases[] = {
      {"a free collider joins a body", None, Faller, true, {5, 2.5f}},
      {"a collider moves from one body to another", Held, Faller, true, {5, 2.5f}},
      {"a collider leaves its body and stays put", Faller, None, true, {5, 5}},
      {"a collider moves off the faller onto a held body", Faller, Held, true, {5, 5}},
      {"placed by its local pose under the new body", None, Faller, false, {15, 2.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Object& held = scene.createObject("held");
    held.add<RigidBody>().setGravityScale(0);
    Object& faller = scene.createObject("faller");
    faller.transform().setPosition(Vec2{10, 0});
    faller.add<RigidBody>().setGravityScale(0);
    Object* owners[] = {nullptr, &held, &faller};
    Object& part = box("part", {5, 5}, {0.4f, 0.4f}, 0, owners[c.from]);
    EXPECT_EQ(collider(part).attachedRigidbody(), c.from == None ? nullptr : owners[c.from]->get<RigidBody>());

    part.setParent(owners[c.to], c.keepWorldPose);
    RigidBody* expected = c.to == None ? nullptr : owners[c.to]->get<RigidBody>();
    EXPECT_EQ(collider(part).attachedRigidbody(), expected);
    if (c.keepWorldPose) {
      EXPECT_EQ(world.colliderAtPoint({5, 5}), &collider(part));
    }
    // The body it left no longer counts it in its centre of mass.
    for (Object* o : {&held, &faller}) {
      if (o != owners[c.to]) {
        EXPECT_NEAR(distance(body(*o).worldCenterOfMass(), body(*o).position()), 0, 1e-5);
      }
    }

    body(faller).setVelocity({0, -5});
    step(25);
    EXPECT_EQ(world.colliderAtPoint(c.afterMove), &collider(part));
    EXPECT_NEAR(distance(part.transform().position().xy(), c.afterMove), 0, 1e-3);
    if (c.afterMove != Vec2{5, 5}) {
      EXPECT_EQ(world.colliderAtPoint({5, 5}), nullptr);
    }
    for (Object* o : {&part, &held, &faller}) scene.destroy(o);
    step();
  }
}

// Box2D asserts on infinities and NaNs even in release builds, or goes NaN for good: every bad
// value game code or content hands a body is clamped or refused with a message, and the
// simulation stays finite.
TEST_F(PhysicsTest, BadValuesNeverReachBox2D) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  struct Case {
    const char* what;
    std::function<void(Object&)> act;
  };
  const Case cases[] = {
      {"infinite scale before the body is made", [&](Object& o) { o.transform().setLocalScale({inf, 1}); }},
      {"huge scale", [](Object& o) { o.transform().setLocalScale({1e30f, 1e30f}); }},
      {"NaN position", [&](Object& o) { o.transform().setPosition(Vec2{nan, 0}); }},
      {"infinite position", [&](Object& o) { o.transform().setPosition(Vec2{inf, -inf}); }},
      {"NaN mass", [&](Object& o) { body(o).setMass(nan); }},
      {"infinite mass", [&](Object& o) { body(o).setMass(inf); }},
      {"NaN velocity", [&](Object& o) { body(o).setVelocity({nan, 1}); }},
      {"infinite spin", [&](Object& o) { body(o).setAngularVelocity(inf); }},
      {"infinite force", [&](Object& o) { body(o).addForce({inf, 0}); }},
      {"NaN force point", [&](Object& o) { body(o).addForceAtPosition({1, 0}, {nan, nan}); }},
      {"NaN torque", [&](Object& o) { body(o).addTorque(nan); }},
      {"NaN gravity scale", [&](Object& o) { body(o).setGravityScale(nan); }},
      {"negative drag", [&](Object& o) { body(o).setDrag(-5); }},
      {"NaN move target", [&](Object& o) { body(o).movePosition({nan, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sbtest::LogCapture log;
    Scene s;
    s.addSystem<PhysicsWorld>();
    Object& o = s.createObject("crate");
    o.setActive(false);
    o.add<RigidBody>().setMass(1);
    o.add<Collider>().setBox({1, 1});
    c.act(o);
    o.setActive(true);
    c.act(o);
    for (int i = 0; i < 5; ++i) s.frame(kStep);
    const Vec2 p = body(o).position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
    EXPECT_TRUE(std::isfinite(body(o).velocity().x) && std::isfinite(body(o).velocity().y));
    EXPECT_TRUE(std::isfinite(o.transform().position().x));
  }
}

TEST_F(PhysicsTest, BadHingeLimitsOnALiveJointAreRefused) {
  Object& a = box("a", {0, 0}, {1, 1}, 1);
  Object& b = box("b", {1, 0}, {1, 1}, 1);
  auto& hinge = b.add<HingeJoint>();
  HingeJoint::Def d;
  d.connectedBody = &body(a);
  d.useLimits = true;
  d.lowerAngle = -10;
  d.upperAngle = 10;
  hinge.define(d);
  step(2);
  sbtest::LogCapture log;
  hinge.setLimits(std::nanf(""), 20);
  hinge.setMotorSpeed(std::numeric_limits<float>::infinity());
  step(5);
  EXPECT_TRUE(log.has({"HingeJoint lower limit", "'b'"}));
  EXPECT_TRUE(std::isfinite(hinge.jointAngle()));
  EXPECT_TRUE(std::isfinite(body(b).position().x));
}

// Box2D takes a NaN anchor without a word and both bodies go NaN at the next step. Anchors set
// before the joint is made and ones given to a live joint by game code are both caught.
TEST_F(PhysicsTest, BadJointAnchorsNeverReachBox2D) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  struct Case {
    const char* what;
    Vec2 anchor, connectedAnchor;
    bool autoConnected;
    bool whileLive;
  };
  const Case cases[] = {
      {"NaN anchor", {nan, 0}, {}, true, false},
      {"huge anchor", {0, 1e30f}, {}, true, false},
      {"infinite connected anchor", {}, {inf, 0}, false, false},
      {"NaN anchor on a live joint", {0, nan}, {}, true, true},
      {"NaN connected anchor on a live joint", {}, {nan, nan}, false, true},
  };
  // One warning per kind of value in the program's life, so the log is read over all cases.
  sbtest::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.addSystem<PhysicsWorld>();
    auto make = [&s](const char* name, Vec2 at) -> Object& {
      Object& o = s.createObject(name);
      o.transform().setPosition(at);
      o.add<RigidBody>().setMass(1);
      o.add<Collider>().setBox({1, 1});
      return o;
    };
    Object& a = make("a", {0, 0});
    Object& b = make("b", {1, 0});
    auto& hinge = b.add<HingeJoint>();
    HingeJoint::Def d;
    d.connectedBody = a.get<RigidBody>();
    if (!c.whileLive) {
      d.anchor = c.anchor;
      d.connectedAnchor = c.connectedAnchor;
      d.autoConfigureConnectedAnchor = c.autoConnected;
    }
    hinge.define(d);
    s.frame(kStep);
    if (c.whileLive) {
      d.anchor = c.anchor;
      d.connectedAnchor = c.connectedAnchor;
      d.autoConfigureConnectedAnchor = c.autoConnected;
      hinge.define(d);
    }
    for (int i = 0; i < 10; ++i) s.frame(kStep);
    EXPECT_TRUE(hinge.isConnected());  // the joint still joins, at a sane anchor
    for (Object* o : {&a, &b}) {
      const Vec2 p = o->get<RigidBody>()->position();
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << o->name() << ": " << p.x << ", " << p.y;
    }
  }
  EXPECT_TRUE(log.has({"Joint anchor on 'b'"}));
  EXPECT_TRUE(log.has({"Joint connectedAnchor on 'b'"}));
}

}  // namespace
}  // namespace sb::test
