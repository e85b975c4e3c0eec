#include "machines/Laser.h"

#include "machines/RagdollCut.h"
#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "sandbox/SharedContent.h"

namespace {
// display.sounds: element 1 is the beam's cut.
constexpr std::size_t kCutSound = 1;
}  // namespace

void Laser::reflect(sb::Fields<Laser>& f) { f.add("aSource", &Laser::aSource).add("aSource2", &Laser::aSource2); }

void Laser::onTriggerEnter(sb::Collider& other) {
  const sb::EventSource source(object().name());
  if (!machines::beamCut(other.object(), machines::CutParts::All, aSource.get())) return;
  const sandbox::SharedContent shared(scene());
  sb::SoundPlayer* cutSound = aSource2.get();
  if (cutSound && !cutSound->isPlaying() && kCutSound < shared.sounds().size()) {
    cutSound->setClip(shared.sounds()[kCutSound]);
    cutSound->play();
  }
}
