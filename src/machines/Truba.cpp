#include "machines/Truba.h"

#include <cmath>

#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "ragdoll/Aim.h"
#include "ragdoll/stick.h"
#include "sandbox/stickPress.h"

void Truba::reflect(sb::Fields<Truba>& f) {
  f.add("rot_z", &Truba::rot_z).add("diff", &Truba::diff).add("aSource", &Truba::aSource);
}

void Truba::awake() { aSource = object().get<sb::SoundPlayer>(); }

bool Truba::held() const {
  const auto* p = object().get<stickPress>();
  return p && p->press;
}

void Truba::fixedUpdate() {
  sb::SoundPlayer* sound = aSource.get();
  sandbox::drawUprightWhileHeld(object(), held());
  if (held()) {
    aimAndBlow();
    // A blast that ran out while still held starts again.
    if (!sound || !sound->isPlaying()) {
      showWaves(true);
      if (sound) sound->play();
    }
    return;
  }
  if (sound && sound->isPlaying()) sound->stop();
  // The waves go with the sound even when there was no sound to stop (no audio device).
  showWaves(false);
}

void Truba::aimAndBlow() {
  sb::Object* torso = ragdoll::aimAtNearestTorso(*this, rot_z, diff);
  if (!torso) return;
  // The aim has already been made at any distance; only the knock depends on reach, and a torso at
  // exactly 3 units is spared.
  if (sb::distance(transform().position().xy(), torso->transform().position().xy()) >= kReach) return;
  sb::Object* root = torso->parent();
  stick* ragdoll = root ? root->get<stick>() : nullptr;
  const sb::EventSource source(object().name());
  // The test keeps stayOff from being called again in each step on a ragdoll that is already down.
  if (ragdoll && ragdoll->stay) ragdoll->stayOff();
}

void Truba::showWaves(bool on) {
  sb::Object* waves = object().child(0);
  // The state is compared first because this is asked for in step after step.
  if (waves && waves->activeSelf() != on) waves->setActive(on);
}
