#include "blast/bureExplode.h"

#include "blast/Blast.h"
#include "blast/BlastRows.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

void bureExplode::reflect(sb::Fields<bureExplode>& f) {
  f.add("aSource", &bureExplode::aSource).add("audioClip", &bureExplode::audioClip);
  f.add("explosion", &bureExplode::explosion).add("timer", &bureExplode::timer).add("exp", &bureExplode::exp);
}

void bureExplode::update() {
  if (exp != kPrimed) return;
  timer += scene().time().deltaTime();
  if (timer > kFuse) {
    exp = kBlasting;
    explode();
  }
}

void bureExplode::explode() {
  if (exp != kBlasting) return;
  explosives::BlastInputs in;
  in.self = &object();
  in.centre = transform().position().xy();
  in.sound = aSource.get();
  in.clip = audioClip;
  in.effect = explosion.get();
  explosives::blast(scene(), explosives::kBarrelBlast, in);

  // Gone from sight and from every later query; the object stays until its sound has ended.
  for (auto* sprite : object().getAll<sb::SpriteRenderer>()) sprite->setEnabled(false);
  for (auto* collider : object().getAll<sb::Collider>()) collider->setEnabled(false);
  // Without a sound source there is nothing to wait for and the delay is 0.
  scene().destroy(&object(), aSource ? aSource->clipLength() : 0.0f);
  exp = kIdle;
}
