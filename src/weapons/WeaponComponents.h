#pragma once

namespace weapons {

/// Registers the weapon component classes for content files, and the missiles' rows of the
/// press registration table. Harmless to call twice.
void registerWeaponComponents();

}  // namespace weapons
