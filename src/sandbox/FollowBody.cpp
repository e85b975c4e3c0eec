#include "sandbox/FollowBody.h"

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/RigidBody.h"

void FollowBody::reflect(sb::Fields<FollowBody>& f) { f.add("target", &FollowBody::target); }

void FollowBody::fixedUpdate() {
  sb::Object* t = target.get();
  auto* body = object().get<sb::RigidBody>();
  if (!t || !body) return;
  auto* targetBody = t->get<sb::RigidBody>();
  body->movePosition(targetBody ? targetBody->position() : t->transform().position().xy());
}
