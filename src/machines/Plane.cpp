#include "machines/Plane.h"

#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "vocab/Vocabulary.h"

void Plane::reflect(sb::Fields<Plane>& f) { f.add("side", &Plane::side).add("rb", &Plane::rb); }

void Plane::awake() {
  // The draw gives 0 or 1, which becomes -1 or +1, so the plane never stands still.
  side = 2 * sb::Random::range(0, 2) - 1;
  rb = object().get<sb::RigidBody>();
  const sb::Vec2 s = transform().localScale();
  transform().setLocalScale({s.x * static_cast<float>(side), s.y});
}

void Plane::fixedUpdate() {
  sb::RigidBody* body = rb.get();
  if (!body) return;
  // From a vertical speed of 0 this sets 0.28, then 0, then 0.28 again, as long as nothing else
  // changes it between steps.
  body->setVelocity({kSpeed * static_cast<float>(side), kLift - body->velocity().y});
}

void Plane::onCollisionEnter(const sb::Collision& c) {
  // The walls are plain colliders; their own object carries the name.
  const sb::Object* other = c.collider ? &c.collider->object() : c.object;
  if (!other || (other->name() != vocab::kWallLeft && other->name() != vocab::kWallRight)) return;
  side = -side;
  const sb::Vec2 s = transform().localScale();
  // Dropping the old sign first makes the mirroring depend on side alone, however the scale was
  // signed before.
  transform().setLocalScale({std::abs(s.x) * static_cast<float>(side), s.y});
}
