#pragma once

namespace explosives {

/// Registers the smoke, fire, firecracker and explosion-effect component classes for content
/// files, and the global buttons' rows of the press registration table. Harmless to call twice.
void registerExplosiveComponents();

}  // namespace explosives
