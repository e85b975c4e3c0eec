#pragma once

namespace weapons {

/// Registers the weapon component classes for content files. Harmless to call twice.
void registerWeaponComponents();

}  // namespace weapons
