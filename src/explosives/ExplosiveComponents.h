#pragma once

namespace explosives {

/// Registers the smoke, fire, firecracker and explosion-effect component classes for content
/// files. Harmless to call twice. (Their press rows: explosives/PressRows.h.)
void registerExplosiveComponents();

}  // namespace explosives
