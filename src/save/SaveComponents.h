#pragma once

namespace save {

/// Registers the save folder's component classes (Autosave, ContinueButton, KeptItems).
void registerSaveComponents();

}  // namespace save
