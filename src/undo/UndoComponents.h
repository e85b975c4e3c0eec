#pragma once

namespace undo {

/// Registers the undo history and the slots panel for content, and hooks them to the
/// sandbox's edits and desktop commands.
void registerUndoComponents();

}  // namespace undo
