#include "machines/Ventilator.h"

#include "machines/RagdollCut.h"
#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "ragdoll/stick.h"
#include "sandbox/SharedContent.h"

void Ventilator::reflect(sb::Fields<Ventilator>& f) {
  f.add("aSource", &Ventilator::aSource).add("aSource2", &Ventilator::aSource2);
  f.add("clipBlood", &Ventilator::clipBlood).add("blood", &Ventilator::blood).add("go", &Ventilator::go);
}

void Ventilator::update() {
  // At 0.02 s a frame this is a turn of 100 degrees.
  if (go) transform().setRotation(transform().rotation() - kSpinSpeed * scene().time().deltaTime());
}

void Ventilator::onCollisionStay(const sb::Collision& c) {
  if (!go) return;
  stick* ragdoll = machines::ragdollOfPart(c.object);
  if (!ragdoll) return;
  if (ragdoll->joint) {
    const sb::Vec3 at = c.object->transform().position();
    const sb::EventSource source(object().name());
    machines::cutApart(*ragdoll, machines::CutParts::All, true);
    machines::spawnAt(blood.get(), at.x, at.y);
    const sandbox::SharedContent shared(scene());
    machines::playOneOf(aSource.get(), shared.stickDead());
  }
  // This stands outside the joint test, so pieces already cut keep the blood sound going while
  // they touch the blades. It starts again only after it has run out.
  if (sb::SoundPlayer* splash = aSource2.get(); splash && !splash->isPlaying()) {
    splash->setClip(clipBlood);
    splash->play();
  }
}
