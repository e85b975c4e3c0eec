#include "weapons/metak1.h"

#include <string_view>

#include "platform/core/EventLog.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "ragdoll/stick.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponTables.h"

void metak1::reflect(sb::Fields<metak1>& f) {
  f.add("timer", &metak1::timer).add("contact", &metak1::contact).add("father", &metak1::father);
}

void metak1::update() {
  timer += scene().time().deltaTime();
  if (timer > kLifetime) scene().destroy(&object());
}

void metak1::onCollisionEnter(const sb::Collision& c) {
  if (contact) return;
  stick* ragdoll = weapons::touchedRagdoll(c);
  if (!ragdoll) return;
  // father is read at the hit, since puska::fire() sets it after launch() returns; without one,
  // the bullet's own name stands in.
  const sb::EventSource source(father ? father->name() : object().name());
  // A shooter missing from the table (or gone) does no harm, but the ragdoll still screams.
  const sb::Object* shooter = father.get();
  weapons::strike(*ragdoll, c, weapons::bulletDamage(shooter ? std::string_view(shooter->name()) : std::string_view()));
  contact = true;
}

void metak1::RotateAround(sb::Vec2 point, float angle) { weapons::RotateAround(object(), point, angle); }
