#pragma once

namespace sandbox {
class PressRows;
}

namespace weapons {

/// Registers the weapon component classes for content files. Harmless to call twice.
void registerWeaponComponents();
/// Adds the missiles' rows to a press table: a pressed bomb waits for its detonator button,
/// the rocket launcher for the rocket button (which it shares with the rocket tank).
void addPressRows(sandbox::PressRows& rows);

}  // namespace weapons
