#include "weapons/Projectile.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"
#include "vocab/Vocabulary.h"

namespace weapons {

void RotateAround(sb::Object& projectile, sb::Vec2 point, float angle) {
  projectile.transform().rotateAround(point, angle);
}

sb::Object* launch(sb::Scene& scene, const sb::Object* projectile, const Shot& shot) {
  sb::Object* copy = scene.spawn(projectile, shot.pivot + shot.offset, 0);
  if (!copy) return nullptr;
  // The turn must come before the position is read below: the push direction depends on where the
  // copy stands after it.
  RotateAround(*copy, shot.pivot, shot.angle);
  copy->setActive(true);
  if (auto* body = copy->get<sb::RigidBody>()) {
    const sb::Vec2 dir = (copy->transform().position().xy() - shot.aimFrom).normalized();
    body->addForce(dir * shot.force);
  }
  return copy;
}

stick* touchedRagdoll(const sb::Collision& c) {
  sb::Object* touched = c.object ? c.object : (c.collider ? &c.collider->object() : nullptr);
  if (!touched || !vocab::isBodyPartTag(touched->tag())) return nullptr;
  sb::Object* root = touched->parent();
  // A body part with no parent, or whose parent lacks the controller, counts as no hit.
  return root ? root->get<stick>() : nullptr;
}

void strike(stick& ragdoll, const sb::Collision& c, int damage) {
  if (ragdoll.stay) {
    ragdoll.scream();
    if (damage != 0) ragdoll.minusHealth(damage);
  }
  ragdoll.createKrv(c.point);
}

}  // namespace weapons
