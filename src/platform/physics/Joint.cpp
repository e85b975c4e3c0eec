#include "platform/physics/Joint.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace sb {

using physics::fromB2;

Joint::~Joint() {
  if (!world_) return;
  release();
  world_->impl().unqueueJoint(*this);
}

void Joint::onEnable() {
  world_ = &scene().system<PhysicsWorld>();
  if (!broken_) world_->impl().queueJoint(*this);
}

void Joint::onDisable() {
  release();
  world_->impl().unqueueJoint(*this);
}

RigidBody* Joint::connectedBody() const { return connectedBody_.get(); }

void Joint::setConnectedBody(RigidBody* body) {
  connectedBody_ = body;
  remake();
}

void Joint::setBreakForce(float force) {
  // Infinite is unbreakable; NaN would make every comparison false, so it counts as that too.
  breakForce_ = std::isnan(force) ? std::numeric_limits<float>::infinity() : std::max(force, 0.0f);
  if (!joint_) return;
  if (std::isfinite(breakForce_)) world_->impl().addBreakable(*this);
  else world_->impl().removeBreakable(*this);
  // Sleeping joints are not checked: a lower limit is tested against the next step's load.
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

void Joint::defineCommon(const Def& d) {
  connectedBody_ = d.connectedBody;
  anchor_ = d.anchor;
  connectedAnchor_ = d.connectedAnchor;
  autoConfigureConnectedAnchor_ = d.autoConfigureConnectedAnchor;
  breakForce_ = d.breakForce;
  enableCollision_ = d.enableCollision;
  ownBody_ = d.ownBody;
}

void Joint::fillCommon(Def& d) const {
  d.connectedBody = connectedBody_;
  d.anchor = anchor_;
  d.connectedAnchor = connectedAnchor_;
  d.autoConfigureConnectedAnchor = autoConfigureConnectedAnchor_;
  d.breakForce = breakForce_;
  d.enableCollision = enableCollision_;
  d.ownBody = ownBody_;
}

RigidBody* Joint::attachedRigidbody() const {
  if (ownBody_.handle()) return ownBody_.get();
  return object().get<RigidBody>();
}

Vec2 Joint::reactionForce() const {
  if (!joint_) return {};
  return fromB2(joint_->GetReactionForce(1.0f / scene().time().fixedDeltaTime()));
}

void Joint::remake() {
  if (!isActiveAndEnabled() || broken_ || !world_) return;
  release();
  world_->impl().queueJoint(*this);
}

void Joint::release() {
  if (!joint_) return;
  physics::WorldImpl& w = world_->impl();
  assert(!w.world.IsLocked());
  w.removeBreakable(*this);
  w.world.DestroyJoint(joint_);
  joint_ = nullptr;
}

void Joint::breakNow() {
  release();
  broken_ = true;
  world_->impl().unqueueJoint(*this);
}

bool Joint::tryMake() {
  if (broken_ || joint_ || !isActiveAndEnabled()) return true;
  RigidBody* own = attachedRigidbody();
  if (!own && ownBody_.handle()) return true;  // the body it acted on is gone: it holds nothing
  if (!own) {
    logWarning("joint on object '" + object().name() + "' has no RigidBody on its object; it joins nothing");
    return true;
  }
  if (!own->body_) return false;  // its body is not simulated yet
  RigidBody* other = connectedBody_.get();
  if (connectedBody_.handle() && !other) return true;  // the connected body is gone: the joint holds nothing
  if (other == own) {
    logWarning("joint on object '" + object().name() + "' is connected to its own body; it joins nothing");
    return true;
  }
  if (other && !other->body_) return false;
  physics::WorldImpl& w = world_->impl();
  b2Body* otherBody = other ? other->body_ : w.ground();
  // Anchors come from content, definitions and setters unchecked; Box2D takes a NaN anchor
  // without a word and the two bodies go NaN at the next step. A bad anchor falls back to the
  // body's own origin (the joint still joins), and the world points are checked as well since
  // a sane local anchor can still land far off on a huge object.
  const std::string& name = object().name();
  anchor_ = physics::guard(anchor_, physics::kMaxCoordinate, {}, "Joint anchor", name);
  const Transform& ownPose = own->transform();
  const Vec2 ownAnchor = physics::guard(ownPose.transformPoint(anchor_), physics::kMaxCoordinate,
                                        ownPose.position().xy(), "Joint anchor", name);
  Vec2 otherAnchor;
  if (autoConfigureConnectedAnchor_) {
    otherAnchor = ownAnchor;
    connectedAnchor_ = other ? other->transform().inverseTransformPoint(ownAnchor) : ownAnchor;
  } else {
    connectedAnchor_ = physics::guard(connectedAnchor_, physics::kMaxCoordinate, {}, "Joint connectedAnchor", name);
    const Vec2 otherOrigin = other ? other->transform().position().xy() : Vec2{};
    otherAnchor = physics::guard(other ? other->transform().transformPoint(connectedAnchor_) : connectedAnchor_,
                                 physics::kMaxCoordinate, otherOrigin, "Joint connectedAnchor", name);
  }
  joint_ = build(w.world, otherBody, own->body_, otherAnchor, ownAnchor);
  if (!joint_) return true;
  joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
  if (std::isnan(breakForce_)) breakForce_ = std::numeric_limits<float>::infinity();
  if (std::isfinite(breakForce_)) w.addBreakable(*this);
  return true;
}

}  // namespace sb
