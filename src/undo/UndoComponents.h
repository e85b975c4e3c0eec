#pragma once

namespace sb {
class Scene;
}

namespace undo {

/// Registers the undo history and the slots panel for content.
void registerUndoComponents();
/// Hooks the scene's undo history (and its slots panel) to the sandbox's edits and desktop
/// commands; the game's scene set-up calls it for every scene it makes.
void provideEditHooks(sb::Scene& scene);

}  // namespace undo
