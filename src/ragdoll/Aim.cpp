#include "ragdoll/Aim.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "sandbox/display.h"

namespace ragdoll {

sb::Object* aimAtNearestTorso(sb::Component& item, float& rot_z, sb::Vec3& diff, float turn) {
  auto* d = item.scene().onMainCamera<display>();
  if (!d) return nullptr;
  const sb::Vec3 here = item.transform().position();
  sb::Object* target = d->getNearestStick(here.xy());
  if (!target) return nullptr;
  const sb::Vec3 there = target->transform().position();
  const sb::Vec3 delta{there.x - here.x, there.y - here.y, there.z - here.z};
  const float len = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
  // Sitting exactly on the target gives no direction: a zero vector and angle 0.
  diff = len > 1e-12f ? sb::Vec3{delta.x / len, delta.y / len, delta.z / len} : sb::Vec3{};
  rot_z = std::atan2(diff.y, diff.x) * sb::kRadToDeg;
  item.transform().setRotation(rot_z + turn);
  // Turned to the aim and held there. A held item hangs on the pointer's pin, and wherever that
  // is off its centre of mass (the bow's centre sits off its origin), gravity spins it about the
  // pin a little every step. Setting the rotation leaves that spin in the body, so it grows from
  // turn to turn and each step carries the item past its aim before anything reads it (a bow
  // reached 750 degrees a second, its arrows leaving 10-16 degrees low).
  if (auto* body = item.object().get<sb::RigidBody>()) body->setAngularVelocity(0);
  return target;
}

}  // namespace ragdoll
