/*
 * Supplies the first and last steps of using an item on a ragdoll: finding the ragdoll from a
 * contact, and ending the drag. Neither function remembers a use, so a caller that must act only
 * once keeps its own flag.
 */
#include "ragdollitems/ItemUse.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "ragdoll/stick.h"
#include "vocab/Vocabulary.h"
#include "sandbox/display.h"
#include "sandbox/stickPress.h"

namespace ragdollitems {

stick* heldAgainstRagdoll(const sb::Object& item, const sb::Collision& c) {
  const auto* press = item.get<stickPress>();
  if (!press || !press->press) return nullptr;
  // The contact's object comes first; the collider's object stands in when that is null.
  sb::Object* touched = c.object ? c.object : (c.collider ? &c.collider->object() : nullptr);
  if (!touched || !vocab::isBodyPartTag(touched->tag())) return nullptr;
  sb::Object* root = touched->parent();
  return root ? root->get<stick>() : nullptr;
}

void useUp(sb::Object& item) {
  sb::Scene& scene = item.scene();
  if (auto* d = scene.onMainCamera<display>()) {
    if (sb::Object* dragged = d->pressedInst.get())
      if (auto* press = dragged->get<stickPress>()) press->press = false;
    // Cleared before the destroy call, so display does not go on naming an item that is about to
    // go.
    d->pressedInst = nullptr;
  }
  scene.destroy(&item);
}

}  // namespace ragdollitems
