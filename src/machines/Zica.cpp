#include "machines/Zica.h"

#include "machines/RagdollCut.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/EventLog.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"
#include "sandbox/SharedContent.h"

namespace {
constexpr int kShock = 2;
constexpr float kRepel = 7000;
}  // namespace

void Zica::reflect(sb::Fields<Zica>&) {}

void Zica::onCollisionEnter(const sb::Collision& c) {
  stick* ragdoll = machines::ragdollOfPart(c.object);
  if (!ragdoll) return;
  if (ragdoll->stay) {
    const sandbox::SharedContent shared(scene());
    machines::playOneOf(ragdoll->object().get<sb::SoundPlayer>(), shared.stickDead());
    const sb::EventSource source(object().name());
    ragdoll->minusHealth(kShock);
  }
  auto* wire = object().get<sb::RigidBody>();
  sb::RigidBody* part = c.rigidbody;
  if (!wire || !part) return;
  // A part sitting exactly on the wire's origin has no direction to go and is left alone.
  const sb::Vec2 u = (wire->position() - part->position()).normalized();
  // The unit vector points from the part to the wire, so the minus sign drives the part away. With
  // the wire at x = 0 and the part at x = 2, u is (-1, 0) and the force is +7000 along x.
  part->addForce(u * -kRepel);
}
