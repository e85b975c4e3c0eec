#pragma once

namespace save {

/// Registers the save folder's component classes (Autosave, ContinueButton) for content.
void registerSaveComponents();

}  // namespace save
