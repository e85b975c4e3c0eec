#pragma once

namespace build {

/// Adds the connectors and the wires to every scene save ("connectors" and "wires", each a
/// list; the save folder's README has their layout). Called once from the registration.
void addSaveSections();

}  // namespace build
