#pragma once

namespace ragdollitems {

/// Registers the syringe, food and wearable component classes for content. Harmless to call twice.
void registerRagdollItemComponents();

}  // namespace ragdollitems
