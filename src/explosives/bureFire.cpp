#include "explosives/bureFire.h"

#include "platform/core/EventLog.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "ragdoll/stick.h"
#include "vocab/Vocabulary.h"

void bureFire::reflect(sb::Fields<bureFire>& f) { f.add("col", &bureFire::col).add("colTimer", &bureFire::colTimer); }

void bureFire::update() {
  if (!col) return;
  colTimer += scene().time().deltaTime();
  if (colTimer > kCoolDown) {
    colTimer = 0;
    col = false;
  }
}

void bureFire::onTriggerStay(sb::Collider& other) {
  // The flames know a ragdoll by its root's tag, so one placed in the scene beforehand burns too.
  const sb::Object* root = other.object().parent();
  if (col || !root || root->tag() != vocab::kTagStick) return;
  stick* ragdoll = root->get<stick>();
  if (!ragdoll || !ragdoll->stay) return;
  const sb::EventSource source(object().name());
  ragdoll->minusHealthWithSound(kBurn);
  col = true;
}
