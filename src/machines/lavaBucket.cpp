#include "machines/lavaBucket.h"

#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "ragdoll/stick.h"
#include "vocab/Vocabulary.h"

void lavaBucket::reflect(sb::Fields<lavaBucket>& f) { f.add("aSource", &lavaBucket::aSource); }

void lavaBucket::onTriggerEnter(sb::Collider& other) {
  const sb::Object& entering = other.object();
  if (!vocab::isBodyPartTag(entering.tag())) return;
  sb::Object* root = entering.parent();
  // A part without a parent gives null here and is dropped by the next check.
  stick* ragdoll = root ? root->get<stick>() : nullptr;
  // Once cut apart its joint flag is down, so each ragdoll is taken apart once.
  if (!ragdoll || !ragdoll->joint) return;
  const sb::EventSource source(object().name());
  ragdoll->scream();
  ragdoll->deleteJoints();
  if (sb::SoundPlayer* sound = aSource.get()) sound->play();
}
