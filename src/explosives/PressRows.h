#pragma once

namespace explosives {

/// Adds the rows of the global action buttons to the sandbox's press registration table: which
/// pressed item becomes the target of which button (and the two press counters). Harmless to
/// call twice.
void addPressRows();

}  // namespace explosives
