#pragma once
// What food and wearables share: the test that a held item touched a ragdoll part, and the end
// of the drag when the item is used up.

namespace sb {
class Object;
struct Collision;
}  // namespace sb
class stick;

namespace ragdollitems {

/// The ragdoll whose part this contact touched, when `item` is held; nullptr otherwise (not
/// held, not a body part, no ragdoll controller on the part's parent).
stick* heldAgainstRagdoll(const sb::Object& item, const sb::Collision& c);

/// Ends the player's drag (the dragged object's press is cleared and nothing is dragged any
/// more) and destroys `item`.
void useUp(sb::Object& item);

}  // namespace ragdollitems
