#include "machines/cirkular.h"

#include "machines/RagdollCut.h"
#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"
#include "vocab/Vocabulary.h"

namespace {
constexpr float kKnock = 1000;
}

void cirkular::reflect(sb::Fields<cirkular>& f) {
  f.add("aSource", &cirkular::aSource).add("aSource2", &cirkular::aSource2);
  f.add("clip", &cirkular::clip).add("clipBlood", &cirkular::clipBlood).add("blood", &cirkular::blood);
}

void cirkular::update() {
  const std::string& name = object().name();
  const float dt = scene().time().deltaTime();
  // Clockwise is a negative angle.
  if (name == vocab::kCrusherWheel1) transform().setRotation(transform().rotation() - kWheelSpeed * dt);
  else if (name == vocab::kCrusherWheel2) transform().setRotation(transform().rotation() + kWheelSpeed * dt);
}

void cirkular::onCollisionEnter(const sb::Collision& c) {
  stick* ragdoll = machines::ragdollOfPart(c.object);
  if (!ragdoll) return;
  if (ragdoll->joint) {
    const sb::Vec3 at = c.object->transform().position();
    const sb::EventSource source(object().name());
    // The parts are not flung here; only the touched one gets the knock at the end.
    machines::cutApart(*ragdoll, machines::CutParts::All, false);
    machines::spawnAt(blood.get(), at.x, at.y);
    machines::playOneOf(aSource.get(), clip);
  }
  if (sb::SoundPlayer* splash = aSource2.get(); splash && !splash->isPlaying()) {
    splash->setClip(clipBlood);
    splash->play();
  }
  // The draw of 0 or 1 becomes -1 or +1, so the knock is 1000 to the left or to the right and
  // never zero.
  const int a = sb::Random::range(0, 2);
  if (c.rigidbody) c.rigidbody->addForce({static_cast<float>(2 * a - 1) * kKnock, 0});
}
