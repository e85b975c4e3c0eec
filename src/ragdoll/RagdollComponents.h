#pragma once

namespace ragdoll {

/// Registers the ragdoll subsystem's component classes for content files. Harmless to call twice.
void registerRagdollComponents();

}  // namespace ragdoll
