#include "game/DemoDragger.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "sandbox/stickPress.h"

namespace game {

void DemoDragger::reflect(sb::Fields<DemoDragger>& f) { f.add("strength", &DemoDragger::strength); }

sb::RigidBody* DemoDragger::held() const { return held_.get(); }

void DemoDragger::update() {
  auto* in = scene().findSystem<sb::InputSystem>();
  auto* world = scene().findSystem<sb::PhysicsWorld>();
  if (!in || !world) return;
  if (held_ && (in->input().primaryUp() || !in->input().primaryHeld())) {
    sandbox::logHold("release", held_->object(), in->pointerWorld());
    held_ = nullptr;
  }
  if (!in->primaryDownForWorld()) return;
  const sb::Vec2 at = in->pointerWorld();
  sb::Collider* c = world->colliderAtPoint(at);
  sb::RigidBody* body = c ? c->attachedRigidbody() : nullptr;
  if (!body || body->isKinematic()) return;
  held_ = body;
  grip_ = body->transform().inverseTransformPoint(at);
  sandbox::logHold("grab", body->object(), at);
}

void DemoDragger::fixedUpdate() {
  sb::RigidBody* body = held_.get();
  auto* in = scene().findSystem<sb::InputSystem>();
  if (!body || !in) return;
  const sb::Vec2 gripWorld = body->transform().transformPoint(grip_);
  body->setVelocity((in->pointerWorld() - gripWorld) * strength);
  body->wakeUp();
}

}  // namespace game
