#include "sandbox/FollowBody.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/physics/RigidBody.h"

void FollowBody::reflect(sb::Fields<FollowBody>& f) { f.add("target", &FollowBody::target); }

void FollowBody::fixedUpdate() {
  sb::Object* t = target.get();
  if (!t) return;
  auto* targetBody = t->get<sb::RigidBody>();
  const sb::Vec2 to = targetBody ? targetBody->position() : t->transform().position().xy();
  if (to == transform().position().xy()) return;
  transform().setPosition(to);
  // Cleared so that leftover speed does not carry the body off its new spot.
  if (auto* body = object().get<sb::RigidBody>()) body->setVelocity({});
}
