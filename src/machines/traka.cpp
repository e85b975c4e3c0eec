#include "machines/traka.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/physics/RigidBody.h"

void traka::reflect(sb::Fields<traka>& f) { f.add("rig", &traka::rig); }

void traka::start() { rig = object().get<sb::RigidBody>(); }

void traka::fixedUpdate() {
  if (sb::RigidBody* body = rig.get()) body->setAngularVelocity(kSpin);
}
