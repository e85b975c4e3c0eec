#include "weapons/SweptFlight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

void SweptFlight::reflect(sb::Fields<SweptFlight>&) {}

void SweptFlight::onEnable() { haveLast_ = false; }

namespace {

// How far the projectile's own shape reaches from its centre in a direction: the centre must go
// back by that much for the front to rest on what the path entered.
float reach(const sb::Object& o, sb::Vec2 dir) {
  float best = 0;
  const sb::Vec2 right = o.transform().right(), up = o.transform().up();
  const sb::Vec2 scale = o.transform().lossyScale();
  for (const sb::Collider* c : o.getAll<sb::Collider>()) {
    if (!c->enabled() || c->isTrigger()) continue;
    float r = 0;
    if (c->shape() == sb::Collider::Shape::Box)
      r = std::abs(sb::dot(dir, right)) * c->size().x * std::abs(scale.x) / 2 +
          std::abs(sb::dot(dir, up)) * c->size().y * std::abs(scale.y) / 2;
    else if (c->shape() == sb::Collider::Shape::Circle)
      r = c->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
    best = std::max(best, r);
  }
  return best;
}

}  // namespace

void SweptFlight::fixedUpdate() {
  auto* body = object().get<sb::RigidBody>();
  auto* world = scene().findSystem<sb::PhysicsWorld>();
  if (!body || !world || !body->isSimulated()) return;
  const sb::Vec2 now = body->position();
  if (haveLast_) {
    sb::RayHit hit;
    if (world->rayCast(last_, now, body, hit) && hit.collider != lastMet_.get()) {
      const sb::Vec2 dir = (now - last_).normalized();
      // Back along the path until the front rests on the entry point, a hair inside it. Never
      // behind where the step began: a projectile that started inside the shape stays there.
      const float back = std::min(reach(object(), dir) - kTouchDepth, sb::distance(hit.point, last_));
      transform().setPosition(hit.point - dir * std::max(back, 0.0f));
      lastMet_ = hit.collider;
    }
  }
  last_ = body->position();
  haveLast_ = true;
}
