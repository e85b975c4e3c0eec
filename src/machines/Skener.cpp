#include "machines/Skener.h"

#include "machines/RagdollCut.h"
#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"
#include "sandbox/SharedContent.h"

namespace {
constexpr float kBeltSpeed = -6;
}

void Skener::reflect(sb::Fields<Skener>& f) { f.add("aSource", &Skener::aSource); }

void Skener::awake() {
  aSource.clear();
  for (sb::SoundPlayer* p : object().getAll<sb::SoundPlayer>()) aSource.emplace_back(p);
}

void Skener::onTriggerEnter(sb::Collider& other) {
  sb::Object& part = other.object();
  stick* ragdoll = machines::ragdollOfPart(&part);
  if (!ragdoll || !ragdoll->joint) return;
  const sandbox::SharedContent shared(scene());
  const sb::Vec3 at = part.transform().position();
  const sb::EventSource source(object().name());
  machines::cutApart(*ragdoll, machines::CutParts::EvenOnly, true);
  machines::spawnAt(shared.krvObject(), at.x, at.y);
  sb::SoundPlayer* voice = aSource.empty() ? nullptr : aSource[0].get();
  machines::playOneOf(voice, shared.stickDead());
  // The scanner's own sound starts again at every cut.
  if (sb::SoundPlayer* own = aSource.size() > 1 ? aSource[1].get() : nullptr) own->play();
}

void Skener::onCollisionStay(const sb::Collision& c) {
  if (!machines::ragdollOfPart(c.object) || !c.rigidbody) return;
  c.rigidbody->setVelocity({kBeltSpeed, c.rigidbody->velocity().y});
}
