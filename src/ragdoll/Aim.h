#pragma once
#include "platform/core/Math.h"

namespace sb {
class Component;
class Object;
}  // namespace sb

namespace ragdoll {

/// Turns a held item's local x axis to the nearest ragdoll torso: `diff` becomes the unit
/// direction to it and `rot_z` its angle in degrees; returns that torso. nullptr, with nothing
/// changed, when there is no torso in the scene (or no scene controller to ask). Guns, the bow,
/// the syringe and the trumpet all aim this way. `turn` (degrees) is added to the item's own
/// rotation, for an item that points along another axis (the syringe's needle is its -y end).
/// The item's body is left without spin, so the physics step that follows keeps it on the aim.
sb::Object* aimAtNearestTorso(sb::Component& item, float& rot_z, sb::Vec3& diff, float turn = 0);

}  // namespace ragdoll
