#include "weapons/puska.h"

#include <string_view>

#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "ragdoll/Aim.h"
#include "ragdoll/stick.h"
#include "sandbox/stickPress.h"
#include "vocab/Vocabulary.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponTables.h"
#include "weapons/metak1.h"

void puska::reflect(sb::Fields<puska>& f) {
  f.add("metak", &puska::metak)
      .add("rot_z", &puska::rot_z)
      .add("diff", &puska::diff)
      .add("timer", &puska::timer)
      .add("col", &puska::col)
      .add("strujaEffect", &puska::strujaEffect);
}

bool puska::held() const {
  const auto* p = object().get<stickPress>();
  return p && p->press;
}

bool puska::neverFires() const {
  const std::string& tag = object().tag();
  return tag == vocab::kTagNoz || tag == vocab::kTagSoker || tag == vocab::kTagBusilica;
}

void puska::update() {
  const float dt = scene().time().deltaTime();
  // The rest after a hit runs out even while the weapon lies unheld.
  if (col) {
    timer += dt;
    if (timer > kMeleePause) {
      timer = 0;
      col = false;
    }
  }
  sandbox::drawUprightWhileHeld(object(), held());
  if (!held()) return;
  aim();
  if (neverFires()) return;
  // The clock is not reset on release, so a regrip carries on where the last grip stopped.
  timer += dt;
  if (timer > kFireInterval) {
    fire();
    timer = 0;
  }
}

void puska::aim() { ragdoll::aimAtNearestTorso(*this, rot_z, diff); }

void puska::fire() {
  // The muzzle point of the turned weapon, whatever the weapon's scale or mirroring, pushed
  // along the line from the weapon's centre through it.
  const sb::Vec2 here = transform().position().xy();
  sb::Object* bullet =
      weapons::launch(scene(), metak.get(), {here, kMuzzle, transform().rotation(), here, kShotForce});
  if (!bullet) return;
  if (auto* m = bullet->get<metak1>()) m->father = &object();
  playSound();
}

void puska::playSound() {
  if (auto* sound = object().get<sb::SoundPlayer>()) sound->play();
}

void puska::onCollisionEnter(const sb::Collision& c) {
  sb::Object* touched = c.object ? c.object : (c.collider ? &c.collider->object() : nullptr);
  if (!touched || !vocab::isBodyPartTag(touched->tag())) return;
  if (col || object().tag() == vocab::kTagGun || !held()) return;
  const std::string& name = object().name();
  if (name == vocab::kHandlampa1Clone || name == vocab::kLaser1Clone) return;
  sb::Object* root = touched->parent();
  stick* ragdoll = root ? root->get<stick>() : nullptr;
  if (!ragdoll) return;

  const sb::EventSource source(name);
  if (ragdoll->stay) {
    ragdoll->scream();
    const weapons::MeleeRow row = weapons::meleeEffect(name);
    switch (row.effect) {
      case weapons::MeleeEffect::Damage: ragdoll->minusHealth(row.damage); break;
      case weapons::MeleeEffect::Kill: ragdoll->stayOff(); break;
      case weapons::MeleeEffect::Cut: ragdoll->deleteJoints(); break;
      case weapons::MeleeEffect::None: break;
    }
  }

  if (name == vocab::kSoker1Clone) {
    // The spark sits on the torso, turned like it; a stun leaves no blood.
    if (sb::Object* torso = root->child(1)) {
      if (sb::Object* spark = scene().spawn(strujaEffect.get(), torso->transform().position().xy(), 0)) {
        spark->setActive(true);
        spark->transform().setRotation(torso->transform().rotation());
      }
    }
    playSound();
  } else {
    if (name == vocab::kBusilica1Clone) ragdoll->deleteJoints();
    playSound();
    ragdoll->createKrv(c.point);
  }
  col = true;
}
