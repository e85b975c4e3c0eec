#include "platform/physics/DistanceJoint.h"

#include <algorithm>

#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace sb {

using physics::toB2;

void DistanceJoint::reflect(Fields<DistanceJoint>& f) {
  reflectCommon(f);
  f.add("distance", &DistanceJoint::distance_)
      .add("autoConfigureDistance", &DistanceJoint::autoConfigureDistance_)
      .add("maxDistanceOnly", &DistanceJoint::maxDistanceOnly_);
}

b2Joint* DistanceJoint::build(b2World& world, b2Body* other, b2Body* own, Vec2 otherAnchor, Vec2 ownAnchor) {
  if (autoConfigureDistance_) distance_ = sb::distance(otherAnchor, ownAnchor);
  const float length = std::max(distance_, b2_linearSlop);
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
  d.collideConnected = enableCollision_;
  return world.CreateJoint(&d);
}

void DistanceJoint::setDistance(float distance) {
  distance_ = distance;
  autoConfigureDistance_ = false;  // a stated distance is kept, not measured again
  remake();
}

void DistanceJoint::setAutoConfigureDistance(bool on) {
  autoConfigureDistance_ = on;
  remake();
}

void DistanceJoint::setMaxDistanceOnly(bool on) {
  maxDistanceOnly_ = on;
  remake();
}

}  // namespace sb
