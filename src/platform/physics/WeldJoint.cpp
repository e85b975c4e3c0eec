#include "platform/physics/WeldJoint.h"

#include "platform/core/TypeInfo.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace sb {

using physics::toB2;

void WeldJoint::reflect(Fields<WeldJoint>& f) { reflectCommon(f); }

void WeldJoint::define(const Def& d) {
  defineCommon(d);
  remake();
}

WeldJoint::Def WeldJoint::definition() const {
  Def d;
  fillCommon(d);
  return d;
}

b2Joint* WeldJoint::build(b2World& world, b2Body* other, b2Body* own, Vec2 otherAnchor, Vec2 ownAnchor) {
  b2WeldJointDef d;
  d.bodyA = other;
  d.bodyB = own;
  d.localAnchorA = other->GetLocalPoint(toB2(otherAnchor));
  d.localAnchorB = own->GetLocalPoint(toB2(ownAnchor));
  // The poses they are in now are the ones kept; no spring, so the weld is stiff.
  d.referenceAngle = own->GetAngle() - other->GetAngle();
  d.stiffness = 0;
  d.damping = 0;
  d.collideConnected = enableCollision_;
  return world.CreateJoint(&d);
}

}  // namespace sb
