#include "ragdollitems/Naocare.h"

#include <array>

#include "platform/core/Object.h"
#include "ragdoll/stick.h"
#include "ragdollitems/ItemUse.h"
#include "ragdollitems/WearableTable.h"

void Naocare::onCollisionEnter(const sb::Collision& c) {
  const ragdollitems::WearableRow* row = ragdollitems::wearableRow(object().name());
  if (!row || used_) return;
  stick* ragdoll = ragdollitems::heldAgainstRagdoll(object(), c);
  if (!ragdoll || ragdoll->*(row->slot)) return;
  // Find every piece before showing any: a ragdoll made without this clothing keeps its slot
  // free and the wearable stays in the hand, rather than being used up for nothing.
  std::array<sb::Object*, 2> pieces{};
  for (std::size_t i = 0; i < row->spotCount; ++i) {
    const ragdollitems::ClothingSpot spot = row->spots[i];
    sb::Object* part = ragdoll->object().child(spot.part);
    pieces[i] = part ? part->child(spot.piece) : nullptr;
    if (!pieces[i]) return;
  }
  for (std::size_t i = 0; i < row->spotCount; ++i) pieces[i]->setActive(true);
  ragdoll->*(row->slot) = true;
  used_ = true;
  ragdollitems::useUp(object());
}
