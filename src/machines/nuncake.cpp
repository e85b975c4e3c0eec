#include "machines/nuncake.h"

#include <cmath>

#include "platform/core/EventLog.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"
#include "vocab/Vocabulary.h"

void nuncake::reflect(sb::Fields<nuncake>& f) { f.add("col", &nuncake::col).add("colTimer", &nuncake::colTimer); }

void nuncake::update() {
  if (!col) return;
  colTimer += scene().time().deltaTime();
  if (colTimer > kRest) {
    col = false;
    colTimer = 0;
  }
}

void nuncake::onCollisionEnter(const sb::Collision& c) {
  if (col || !c.object) return;
  sb::Object* root = c.object->parent();
  if (!root || root->tag() != vocab::kTagStick) return;
  const auto* body = object().get<sb::RigidBody>();
  if (!body) return;
  const sb::Vec2 v = body->velocity();
  // Each axis is tested by itself: a diagonal swing at 8 and 8, about 11.3 overall, does nothing,
  // while 11 and 0 hurts.
  if (!(std::abs(v.x) > kHitSpeed || std::abs(v.y) > kHitSpeed)) return;
  stick* ragdoll = root->get<stick>();
  if (!ragdoll || !ragdoll->stay) return;
  const sb::EventSource source(object().name());
  ragdoll->minusHealthWithSound(kDamage);
  ragdoll->createKrv(c.point);
  // Set last, so a rejected contact starts no rest.
  col = true;
}

void nuncake::onDestroy() {
  if (sb::Object* parent = object().parent()) scene().destroy(parent);
}
