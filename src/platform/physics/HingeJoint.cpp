#include "platform/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/RigidBody.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/detail/WorldImpl.h"

namespace sb {

using physics::toB2;

void HingeJoint::reflect(Fields<HingeJoint>& f) {
  reflectCommon(f);
  f.add("useMotor", &HingeJoint::useMotor_)
      .add("motorSpeed", &HingeJoint::motorSpeed_)
      .range(-physics::kMaxSpin, physics::kMaxSpin)
      .add("maxMotorTorque", &HingeJoint::maxMotorTorque_)
      .range(0, physics::kMaxForce)
      .add("friction", &HingeJoint::friction_)
      .range(0, physics::kMaxForce)
      .add("useLimits", &HingeJoint::useLimits_)
      .add("lowerAngle", &HingeJoint::lowerAngle_)
      .range(-physics::kMaxAngle, physics::kMaxAngle)
      .add("upperAngle", &HingeJoint::upperAngle_)
      .range(-physics::kMaxAngle, physics::kMaxAngle);
}

// Stores the values unchecked; build guards them when the joint is made.
void HingeJoint::define(const Def& d) {
  defineCommon(d);
  useMotor_ = d.useMotor;
  motorSpeed_ = d.motorSpeed;
  maxMotorTorque_ = d.maxMotorTorque;
  friction_ = d.friction;
  useLimits_ = d.useLimits;
  lowerAngle_ = d.lowerAngle;
  upperAngle_ = d.upperAngle;
  remake();
}

// The rest angle is not part of the definition, so a hinge defined from this copy measures its own
// unless takeRestFrom is called as well.
HingeJoint::Def HingeJoint::definition() const {
  Def d;
  fillCommon(d);
  d.useMotor = useMotor_;
  d.motorSpeed = motorSpeed_;
  d.maxMotorTorque = maxMotorTorque_;
  d.friction = friction_;
  d.useLimits = useLimits_;
  d.lowerAngle = lowerAngle_;
  d.upperAngle = upperAngle_;
  return d;
}

b2Joint* HingeJoint::build(b2World& world, b2Body* other, b2Body* own, Vec2 otherAnchor, Vec2 ownAnchor) {
  // Fields loaded from content or defined by code come in unchecked; the setters guard them.
  setMotorSpeed(motorSpeed_);
  // No joint exists during build, so these setters only write back the guarded fields, which are
  // read below.
  setMaxMotorTorque(maxMotorTorque_);
  setFriction(friction_);
  // NaN is replaced here because setLimits falls back on the stored limit, which would be that
  // same NaN.
  setLimits(std::isnan(lowerAngle_) ? 0 : lowerAngle_, std::isnan(upperAngle_) ? 0 : upperAngle_);
  b2RevoluteJointDef d;
  d.bodyA = other;
  d.bodyB = own;
  d.localAnchorA = other->GetLocalPoint(toB2(otherAnchor));
  d.localAnchorB = own->GetLocalPoint(toB2(ownAnchor));
  // The rotation that counts as angle zero: with this body at 30 degrees and the other at 10, the
  // reference is 20 and the hinge starts at 0. A rest taken from another hinge replaces the
  // measurement.
  d.referenceAngle = restAngle_ ? *restAngle_ : own->GetAngle() - other->GetAngle();
  // Used once: a later remake measures the poses of its own moment.
  restAngle_.reset();
  d.collideConnected = enableCollision_;
  // With the motor off and a friction of 5, Box2D's motor runs at speed 0 with a torque of at most
  // 5. Keep these three lines matched with applyMotor.
  d.enableMotor = useMotor_ || friction_ > 0;
  d.motorSpeed = useMotor_ ? motorSpeed_ * kDegToRad : 0;
  d.maxMotorTorque = useMotor_ ? maxMotorTorque_ : friction_;
  d.enableLimit = useLimits_;
  // Box2D needs lower <= upper, so 30 and -10 become -10 to 30; the fields keep the order they
  // were given in.
  d.lowerAngle = std::min(lowerAngle_, upperAngle_) * kDegToRad;
  d.upperAngle = std::max(lowerAngle_, upperAngle_) * kDegToRad;
  return world.CreateJoint(&d);
}

namespace {
// The cast holds because build makes nothing but revolute joints.
b2RevoluteJoint* revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

void HingeJoint::applyMotor() {
  b2Joint* j = b2joint();
  if (!j) return;
  b2RevoluteJoint* r = revolute(j);
  r->EnableMotor(useMotor_ || friction_ > 0);
  r->SetMotorSpeed(useMotor_ ? motorSpeed_ * kDegToRad : 0);
  r->SetMaxMotorTorque(useMotor_ ? maxMotorTorque_ : friction_);
}

void HingeJoint::setUseMotor(bool on) {
  useMotor_ = on;
  applyMotor();
}

void HingeJoint::setMotorSpeed(float degreesPerSecond) {
  motorSpeed_ = physics::guard(degreesPerSecond, -physics::kMaxSpin, physics::kMaxSpin, motorSpeed_,
                               "HingeJoint motorSpeed", object().name());
  if (b2Joint* j = b2joint()) {
    applyMotor();
    // Box2D does not solve sleeping bodies, so a hinge at rest would not start turning at the new
    // speed.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
  }
}

void HingeJoint::setMaxMotorTorque(float torque) {
  maxMotorTorque_ = physics::guard(torque, 0, physics::kMaxForce, maxMotorTorque_, "HingeJoint maxMotorTorque",
                                   object().name());
  applyMotor();
}

void HingeJoint::setFriction(float torque) {
  friction_ = physics::guard(torque, 0, physics::kMaxForce, friction_, "HingeJoint friction", object().name());
  applyMotor();
}

void HingeJoint::setUseLimits(bool on) {
  useLimits_ = on;
  if (b2Joint* j = b2joint()) revolute(j)->EnableLimit(on);
}

void HingeJoint::setLimits(float lowerDegrees, float upperDegrees) {
  // Box2D asserts on limits that are NaN (lower <= upper fails) on a live joint.
  lowerAngle_ = physics::guard(lowerDegrees, -physics::kMaxAngle, physics::kMaxAngle, lowerAngle_,
                               "HingeJoint lower limit", object().name());
  upperAngle_ = physics::guard(upperDegrees, -physics::kMaxAngle, physics::kMaxAngle, upperAngle_,
                               "HingeJoint upper limit", object().name());
  if (b2Joint* j = b2joint())
    revolute(j)->SetLimits(std::min(lowerAngle_, upperAngle_) * kDegToRad,
                           std::max(lowerAngle_, upperAngle_) * kDegToRad);
}

// Measured from the reference angle set in build, so it reads 0 in the rest pose.
float HingeJoint::jointAngle() const {
  b2Joint* j = b2joint();
  return j ? revolute(j)->GetJointAngle() * kRadToDeg : 0.0f;
}

// Copies the reference and not the current angle: a copy made in a 40 degree bend then reads 40,
// as the source does, and meets its limits at the same poses.
void HingeJoint::takeRestFrom(const HingeJoint& other) {
  b2Joint* j = other.b2joint();
  if (!j) return;  // not made yet: it has no rest of its own to give
  restAngle_ = revolute(j)->GetReferenceAngle();
  // A live joint's reference is fixed when it is made, so it has to be made again. Otherwise the
  // value waits for the first build.
  if (b2joint()) remake();
}

float HingeJoint::restAngle() const {
  if (b2Joint* j = b2joint()) return revolute(j)->GetReferenceAngle() * kRadToDeg;
  return restAngle_ ? *restAngle_ * kRadToDeg : std::nanf("");
}

void HingeJoint::setRestAngle(float degrees) {
  if (!std::isfinite(degrees)) return;
  restAngle_ = degrees * kDegToRad;
  if (b2joint()) remake();
}

float HingeJoint::jointSpeed() const {
  b2Joint* j = b2joint();
  return j ? revolute(j)->GetJointSpeed() * kRadToDeg : 0.0f;
}

}  // namespace sb
