#include "platform/physics/DistanceJoint.h"

#include <algorithm>

#include "platform/physics/RigidBody.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/detail/WorldImpl.h"

namespace sb {

using physics::toB2;

namespace {
// Box2D keeps a distance joint at least this long; shorter would fight its own slop.
float boxLength(float distance) { return std::max(distance, b2_linearSlop); }
// Past these a spring is as firm as the solver can hold at the fixed step anyway.
constexpr float kMaxSpringHertz = 60;
constexpr float kMaxSpringDamping = 10;
}  // namespace

void DistanceJoint::reflect(Fields<DistanceJoint>& f) {
  reflectCommon(f);
  f.add("distance", &DistanceJoint::distance_)
      .range(0, physics::kMaxCoordinate)
      .add("autoConfigureDistance", &DistanceJoint::autoConfigureDistance_)
      .add("maxDistanceOnly", &DistanceJoint::maxDistanceOnly_);
  // The spring's settings are no content fields: springs are built by code through define,
  // and ropes and content joints stay as they are written.
}

void DistanceJoint::define(const Def& d) {
  defineCommon(d);
  distance_ = d.distance;
  autoConfigureDistance_ = d.autoConfigureDistance;
  maxDistanceOnly_ = d.maxDistanceOnly;
  springHertz_ = d.springHertz;
  springDamping_ = d.springDamping;
  remake();
}

DistanceJoint::Def DistanceJoint::definition() const {
  Def d;
  fillCommon(d);
  d.distance = distance_;
  d.autoConfigureDistance = autoConfigureDistance_;
  d.maxDistanceOnly = maxDistanceOnly_;
  d.springHertz = springHertz_;
  d.springDamping = springDamping_;
  return d;
}

b2Joint* DistanceJoint::build(b2World& world, b2Body* other, b2Body* own, Vec2 otherAnchor, Vec2 ownAnchor) {
  if (autoConfigureDistance_) distance_ = sb::distance(otherAnchor, ownAnchor);
  distance_ = physics::guard(distance_, 0, physics::kMaxCoordinate, 1, "DistanceJoint distance", object().name());
  const float length = boxLength(distance_);
  b2DistanceJointDef d;
  d.bodyA = other;
  d.bodyB = own;
  d.localAnchorA = other->GetLocalPoint(toB2(otherAnchor));
  d.localAnchorB = own->GetLocalPoint(toB2(ownAnchor));
  d.length = length;
  // A rope: nothing holds the ends apart, only the far limit is firm (no spring).
  d.minLength = maxDistanceOnly_ ? 0.0f : length;
  d.maxLength = length;
  d.stiffness = 0;
  d.damping = 0;
  springHertz_ = physics::guard(springHertz_, 0, kMaxSpringHertz, 0, "DistanceJoint springHertz", object().name());
  springDamping_ =
      physics::guard(springDamping_, 0, kMaxSpringDamping, 0, "DistanceJoint springDamping", object().name());
  if (springHertz_ > 0) {
    // A spring may stretch and squeeze: only the solver's own bounds hold its ends.
    d.minLength = b2_linearSlop;
    d.maxLength = physics::kMaxCoordinate;
    b2LinearStiffness(d.stiffness, d.damping, springHertz_, springDamping_, other, own);
  }
  d.collideConnected = enableCollision_;
  return world.CreateJoint(&d);
}

void DistanceJoint::applyLength() {
  auto* j = static_cast<b2DistanceJoint*>(b2joint());
  if (!j) return;
  const float length = boxLength(distance_);
  // Box2D clamps the length into [min, max]: widen the range first, then narrow it.
  j->SetMinLength(0);
  j->SetMaxLength(length);
  j->SetLength(length);
  j->SetMinLength(maxDistanceOnly_ ? 0.0f : length);
  if (springHertz_ > 0) {
    j->SetMinLength(b2_linearSlop);
    j->SetMaxLength(physics::kMaxCoordinate);
  }
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

void DistanceJoint::setDistance(float distance) {
  distance_ = physics::guard(distance, 0, physics::kMaxCoordinate, distance_, "DistanceJoint distance", object().name());
  autoConfigureDistance_ = false;  // a stated distance is kept, not measured again
  applyLength();
}

void DistanceJoint::setMaxDistanceOnly(bool on) {
  maxDistanceOnly_ = on;
  applyLength();
}

}  // namespace sb
