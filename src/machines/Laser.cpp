#include "machines/Laser.h"

#include "machines/RagdollCut.h"
#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "ragdoll/stick.h"
#include "sandbox/display.h"

namespace {
// display.sounds: element 1 is the beam's cut.
constexpr std::size_t kCutSound = 1;
}  // namespace

void Laser::reflect(sb::Fields<Laser>& f) { f.add("aSource", &Laser::aSource).add("aSource2", &Laser::aSource2); }

void Laser::onTriggerEnter(sb::Collider& other) {
  sb::Object& part = other.object();
  stick* ragdoll = machines::ragdollOfPart(&part);
  if (!ragdoll || !ragdoll->joint) return;
  display* d = scene().onMainCamera<display>();
  const sb::Vec3 at = part.transform().position();
  const sb::EventSource source(object().name());
  machines::cutApart(*ragdoll, machines::CutParts::All, true);
  if (d) machines::spawnAt(d->krvObject.get(), at.x, at.y);
  machines::playOneOf(aSource.get(), d ? d->stickDead : std::vector<sb::AudioClip>{});
  sb::SoundPlayer* cutSound = aSource2.get();
  if (d && cutSound && !cutSound->isPlaying() && kCutSound < d->sounds.size()) {
    cutSound->setClip(d->sounds[kCutSound]);
    cutSound->play();
  }
}
