#include "ragdoll/HealthBarFollow.h"

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

void HealthBarFollow::reflect(sb::Fields<HealthBarFollow>& f) {
  f.add("target", &HealthBarFollow::target).add("offset", &HealthBarFollow::offset);
}

// Placed before the first frame too, so a fresh ragdoll never shows its bar at the root.
void HealthBarFollow::start() { update(); }

void HealthBarFollow::update() {
  sb::Object* t = target.get();
  if (!t) return;
  const sb::Vec3 at = t->transform().position();
  transform().setPosition(sb::Vec3{at.xy() + offset, transform().position().z});
  transform().setRotation(0);
}
