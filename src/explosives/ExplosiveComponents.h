#pragma once

namespace explosives {

/// Registers the barrel, smoke, fire, firecracker and explosion-effect component classes for
/// content files. Harmless to call twice.
void registerExplosiveComponents();

}  // namespace explosives
