#include "machines/magnet.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "vocab/Vocabulary.h"

void magnet::reflect(sb::Fields<magnet>& f) { f.add("magnetOn", &magnet::magnetOn); }

void magnet::update() {
  if (!magnetOn) return;
  const sb::Vec2 here = transform().position().xy();
  for (sb::Collider* c : scene().system<sb::PhysicsWorld>().overlapCircle(here, kRadius)) {
    sb::Object& o = c->object();
    if (o.name() == vocab::kBloodClone) continue;
    // Only a collider whose own object is the body counts; a child shape of a larger body
    // does not pull that body a second time through its parent.
    auto* body = o.get<sb::RigidBody>();
    if (!body) continue;
    // The magnet's own body sits on its centre: a zero direction, no force.
    body->addForce((here - body->position()).normalized() * kPull);
  }
}
