#include "machines/Skener.h"

#include "machines/RagdollCut.h"
#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace {
constexpr float kBeltSpeed = -6;
}

void Skener::reflect(sb::Fields<Skener>& f) { f.add("aSource", &Skener::aSource); }

void Skener::awake() {
  // The list is also open to content, so it is emptied first; otherwise the indices 0 and 1 used
  // below might not be the object's own players.
  aSource.clear();
  for (sb::SoundPlayer* p : object().getAll<sb::SoundPlayer>()) aSource.emplace_back(p);
}

void Skener::onTriggerEnter(sb::Collider& other) {
  const sb::EventSource source(object().name());
  sb::SoundPlayer* voice = aSource.empty() ? nullptr : aSource[0].get();
  if (!machines::beamCut(other.object(), machines::CutParts::EvenOnly, voice)) return;
  // The scanner's own sound starts again at every cut.
  if (sb::SoundPlayer* own = aSource.size() > 1 ? aSource[1].get() : nullptr) own->play();
}

void Skener::onCollisionStay(const sb::Collision& c) {
  // Items and other bodies that are not ragdoll parts are not carried.
  if (!machines::ragdollOfPart(c.object) || !c.rigidbody) return;
  // Only the sideways speed is replaced; keeping the vertical one lets parts go on falling and
  // bouncing.
  c.rigidbody->setVelocity({kBeltSpeed, c.rigidbody->velocity().y});
}
