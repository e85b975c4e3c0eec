#pragma once

namespace sb {
class Scene;
}

namespace game {

/// Hands a new scene what the game's folders give one another through it: the undo history's
/// hooks on the sandbox's edits and commands, and the ragdoll actions of the item menu. The
/// program calls it for every scene after its systems; a test whose scene should behave as the
/// game's calls it too, and one that wants hooks of its own provides those instead.
void provideGameServices(sb::Scene& scene);

}  // namespace game
