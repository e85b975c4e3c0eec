#pragma once

namespace explosives {

/// Adds explosives' rows to the sandbox's press registration table: which pressed tank,
/// firecracker or mortar becomes the target of which global button, and the safe's press
/// counter. Harmless to call twice.
void addPressRows();

}  // namespace explosives
