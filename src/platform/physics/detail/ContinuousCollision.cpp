// Continuous collision, chosen per step: Box2D sweeps every awake dynamic body against the static ones in a
// time-of-impact pass after each step, and in a heap that pass rescans every contact once per
// event. Nothing can tunnel in a step where no body moves more than half its own thickness
// plus half the thinnest static or kinematic shape's, so those steps skip the pass; a step
// with a fast body, a pushed one about to become fast, or any awake bullet keeps it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace sb::physics {

float thickness(const b2Shape& s) {
  switch (s.GetType()) {
    case b2Shape::e_circle: return 2 * s.m_radius;
    case b2Shape::e_polygon: {
      const auto& p = static_cast<const b2PolygonShape&>(s);
      float least = std::numeric_limits<float>::max();
      for (int i = 0; i < p.m_count; ++i) {
        float across = 0;
        for (int j = 0; j < p.m_count; ++j) across = std::max(across, b2Dot(p.m_vertices[i] - p.m_vertices[j], p.m_normals[i]));
        least = std::min(least, across);
      }
      return least + 2 * p.m_radius;
    }
    default: return 0;
  }
}

// A body's thinnest solid shape and how far its shapes reach from its centre of mass.
void WorldImpl::measure(b2Body& b, float& thinnest, float& reach) {
  thinnest = std::numeric_limits<float>::max();
  reach = 0;
  const b2Vec2 c = b.GetWorldCenter();
  for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    // The collider keeps the thinnest of its fixtures (all on this body), worked out when they
    // were made.
    const Collider* own = colliderOf(f);
    thinnest = std::min(thinnest, own ? own->thinnest_ : thickness(*f->GetShape()));
    const b2AABB& box = f->GetAABB(0);
    const b2Vec2 far{std::max(std::abs(box.lowerBound.x - c.x), std::abs(box.upperBound.x - c.x)),
                     std::max(std::abs(box.lowerBound.y - c.y), std::abs(box.upperBound.y - c.y))};
    reach = std::max(reach, far.Length());
  }
}

bool WorldImpl::continuousDue(float dt) {
  // The thinnest static or kinematic shape, looked for only once some body is awake: a heap
  // that has fallen asleep costs one look at each body.
  float thinnestFixed = -1;
  auto fixedThinnest = [&] {
    if (thinnestFixed < 0) {
      thinnestFixed = std::numeric_limits<float>::max();
      for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
          if (!f->IsSensor()) thinnestFixed = std::min(thinnestFixed, thickness(*f->GetShape()));
      }
    }
    return thinnestFixed;
  };
  const b2Vec2 g = world.GetGravity();
  anyAwake = false;
  // Only the physics components' bodies can be awake (the ground body is static), and their
  // list is one array: a heap that has fallen asleep costs a look at each, the loads side by
  // side instead of one after another along Box2D's chain of bodies.
  for (const BodyEntry& e : bodies) {
    b2Body* b = e.body;
    if (!b || !b->IsAwake() || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    anyAwake = true;
    if (b->IsBullet()) return true;
    if (b->GetType() != b2_dynamicBody) continue;  // kinematic ones are swept as the others' partners
    float thinnest = 0, reach = 0;
    measure(*b, thinnest, reach);
    if (thinnest == std::numeric_limits<float>::max()) continue;  // only sensors
    // The speed the step can end with: gravity and the forces queued for it included.
    float speed = b->GetLinearVelocity().Length() + g.Length() * std::abs(b->GetGravityScale()) * dt;
    float spin = std::abs(b->GetAngularVelocity());
    if (const auto* rb = reinterpret_cast<const RigidBody*>(b->GetUserData().pointer)) {
      if (b->GetMass() > 0) speed += rb->queuedForce_ / b->GetMass() * dt;
      if (b->GetInertia() > 0) spin += rb->queuedTorque_ / b->GetInertia() * dt;
    }
    const float travel = (speed + spin * reach) * dt;
    if (travel > 0.5f * (thinnest + fixedThinnest())) return true;
  }
  return false;
}

void WorldImpl::clearQueuedForces() {
  if (!forcesQueued) return;
  forcesQueued = false;
  world.ClearForces();
  for (BodyEntry& e : bodies)
    if (e.body) e.rb->queuedForce_ = e.rb->queuedTorque_ = 0;
}

}  // namespace sb::physics
