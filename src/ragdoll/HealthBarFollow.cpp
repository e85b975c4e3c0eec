#include "ragdoll/HealthBarFollow.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

void HealthBarFollow::reflect(sb::Fields<HealthBarFollow>& f) {
  f.add("target", &HealthBarFollow::target).add("offset", &HealthBarFollow::offset);
}

// Placed before the first frame too, so a fresh ragdoll never shows its bar at the root.
void HealthBarFollow::start() { update(); }

void HealthBarFollow::update() {
  sb::Object* t = target.get();
  if (!t) return;
  const sb::Vec2 at = t->transform().position().xy() + offset;
  // A ragdoll at rest keeps its head still: moving the bar onto the same place would still
  // tell the physics and the drawing that it moved.
  if (placed_ && at == placedAt_) return;
  transform().setPosition(sb::Vec3{at, transform().position().z});
  transform().setRotation(0);
  placed_ = true;
  placedAt_ = at;
}
