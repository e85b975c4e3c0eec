#include "ragdoll/HealthBarFollow.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/physics/RigidBody.h"

void HealthBarFollow::reflect(sb::Fields<HealthBarFollow>& f) {
  f.add("target", &HealthBarFollow::target).add("offset", &HealthBarFollow::offset);
}

// Placed before the first frame too, so a fresh ragdoll never shows its bar at the root.
void HealthBarFollow::start() { update(); }

void HealthBarFollow::update() {
  sb::Object* t = target.get();
  if (!t) return;
  // A body asleep has not moved since the write-back of the step it fell asleep in, and code
  // that moves a body wakes it: once the bar was placed over the head already asleep, it stays
  // where it is without working out where the head is (a heap at rest costs one look).
  if (t != followed_.get()) {
    followed_ = t;
    followedBody_ = t->get<sb::RigidBody>();
    restSeen_ = false;
  }
  const sb::RigidBody* body = followedBody_.get();
  const bool asleep = body && body->isSimulated() && !body->isAwake();
  if (placed_ && asleep && restSeen_ && offset == placedOffset_) return;
  restSeen_ = asleep;
  placedOffset_ = offset;
  const sb::Vec2 at = t->transform().position().xy() + offset;
  // A ragdoll at rest keeps its head still: moving the bar onto the same place would still
  // tell the physics and the drawing that it moved.
  if (placed_ && at == placedAt_) return;
  transform().setPosition(sb::Vec3{at, transform().position().z});
  transform().setRotation(0);
  placed_ = true;
  placedAt_ = at;
}
