#include "weapons/Strela.h"

#include "platform/core/EventLog.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "ragdoll/stick.h"
#include "weapons/Projectile.h"

void Strela::reflect(sb::Fields<Strela>& f) { f.add("contact", &Strela::contact); }

void Strela::awake() { scene().destroy(&object(), kLifetime); }

void Strela::onCollisionEnter(const sb::Collision& c) {
  if (contact) return;
  stick* ragdoll = weapons::touchedRagdoll(c);
  if (!ragdoll) return;
  const sb::EventSource source(object().name());
  weapons::strike(*ragdoll, c, kDamage);
  // Set after the ragdoll check, so hitting a wall first leaves the arrow able to hurt.
  contact = true;
}

void Strela::RotateAround(sb::Vec2 point, float angle) { weapons::RotateAround(object(), point, angle); }
