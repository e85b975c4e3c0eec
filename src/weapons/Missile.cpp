#include "weapons/Missile.h"

#include "blast/Blast.h"
#include "blast/BlastRows.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/display.h"
#include "weapons/Projectile.h"

void Missile::reflect(sb::Fields<Missile>& f) { f.add("aSource", &Missile::aSource); }

void Missile::awake() { aSource = object().get<sb::SoundPlayer>(); }

void Missile::onCollisionEnter(const sb::Collision& c) {
  if (exploded_) return;
  const sb::Object* touched = c.object ? c.object : (c.collider ? &c.collider->object() : nullptr);
  // Only a piece of something composite sets it off. A splash's drops hang under the splash's
  // root too, but they are no target: a bomb falling through blood stays armed.
  if (!touched || !touched->parent() || explosives::isBloodSplash(*touched)) return;
  explode();
}

void Missile::explode() {
  exploded_ = true;
  explosives::BlastInputs in;
  in.self = &object();
  in.centre = transform().position().xy();
  in.sound = aSource.get();
  if (const display* d = scene().onMainCamera<display>()) {
    in.bloodTemplate = d->krvObject.get();
    if (!d->sounds.empty()) in.clip = d->sounds.front();
    in.effect = d->explosion.get();
  }
  sb::Object* effect = explosives::blast(scene(), explosives::kMissileBlast, in);

  // Out of every later contact and out of sight; the object stays while its sound plays.
  for (auto* collider : object().getAll<sb::Collider>()) collider->setEnabled(false);
  for (auto* sprite : object().getAll<sb::SpriteRenderer>()) sprite->setEnabled(false);
  if (effect) scene().destroy(effect, kAfterlife);
  scene().destroy(&object(), kAfterlife);
}

void Missile::RotateAround(sb::Vec2 point, float angle) { weapons::RotateAround(object(), point, angle); }
