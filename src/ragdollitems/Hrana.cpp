#include "ragdollitems/Hrana.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "ragdoll/stick.h"
#include "ragdollitems/ItemUse.h"
#include "sandbox/display.h"

namespace {

// Element of display.sounds that is the eating clip.
constexpr std::size_t kEatingSound = 2;

}  // namespace

void Hrana::reflect(sb::Fields<Hrana>& f) { f.add("addHealth", &Hrana::addHealth); }

void Hrana::onCollisionEnter(const sb::Collision& c) {
  if (used_) return;
  stick* ragdoll = ragdollitems::heldAgainstRagdoll(object(), c);
  if (!ragdoll || !ragdoll->stay) return;
  const display* d = scene().onMainCamera<display>();
  auto* voice = ragdoll->object().get<sb::SoundPlayer>();
  if (d && voice && kEatingSound < d->sounds.size()) {
    voice->setClip(d->sounds[kEatingSound]);
    voice->play();
  }
  // Passes this food's own field to the stick method of the same name. A ragdoll already at full
  // health gains nothing, yet the food is used up.
  ragdoll->addHealth(addHealth);
  used_ = true;
  ragdollitems::useUp(object());
}
