#pragma once

namespace sandbox {
class PressRows;
}

namespace explosives {

/// Adds explosives' rows to a press table: which pressed tank, firecracker or mortar becomes
/// the target of which global button, and the safe's press counter.
void addPressRows(sandbox::PressRows& rows);

}  // namespace explosives
