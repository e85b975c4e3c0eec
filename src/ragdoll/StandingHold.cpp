#include "ragdoll/StandingHold.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"

void StandingHold::reflect(sb::Fields<StandingHold>& f) { f.add("timeLeft", &StandingHold::timeLeft); }

void StandingHold::apply() {
  const stick* s = object().get<stick>();
  if (!s) return;
  for (std::size_t i = 0; i < pose.size() && i < s->childrens.size(); ++i) {
    sb::Collider* part = s->childrens[i].get();
    sb::RigidBody* body = part ? part->attachedRigidbody() : nullptr;
    if (!body) continue;
    sb::Transform& t = part->object().transform();
    t.setPosition(pose[i].position);
    t.setRotation(pose[i].rotation);
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
  }
}

void StandingHold::fixedUpdate() {
  const stick* s = object().get<stick>();
  timeLeft -= scene().time().fixedDeltaTime();
  if (!s || !s->stay || !s->joint || timeLeft <= 0) {
    scene().destroy(this);
    return;
  }
  apply();
}
