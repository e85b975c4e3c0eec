#include "weapons/metak1.h"

#include <string_view>

#include "platform/core/EventLog.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "ragdoll/stick.h"
#include "vocab/Vocabulary.h"
#include "weapons/WeaponTables.h"

void metak1::reflect(sb::Fields<metak1>& f) {
  f.add("timer", &metak1::timer).add("contact", &metak1::contact).add("father", &metak1::father);
}

void metak1::update() {
  timer += scene().time().deltaTime();
  if (timer > kLifetime) scene().destroy(&object());
}

void metak1::onCollisionEnter(const sb::Collision& c) {
  sb::Object* touched = c.object ? c.object : (c.collider ? &c.collider->object() : nullptr);
  if (!touched || contact || !vocab::isBodyPartTag(touched->tag())) return;
  sb::Object* root = touched->parent();
  stick* ragdoll = root ? root->get<stick>() : nullptr;
  if (!ragdoll) return;
  const sb::EventSource source(father ? father->name() : object().name());
  if (ragdoll->stay) {
    // A shooter missing from the table (or gone) still makes the ragdoll scream.
    ragdoll->scream();
    const sb::Object* shooter = father.get();
    const int damage = weapons::bulletDamage(shooter ? std::string_view(shooter->name()) : std::string_view());
    if (damage != 0) ragdoll->minusHealth(damage);
  }
  ragdoll->createKrv(c.point);
  contact = true;
}

void metak1::RotateAround(sb::Vec2 point, float angle) { transform().rotateAround(point, angle); }
