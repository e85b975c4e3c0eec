#pragma once

namespace sandbox {
class PressRows;
}
namespace sb {
class Scene;
}

namespace game {

/// The game's press table: every folder's rows, put together afresh.
sandbox::PressRows pressRows();
/// Hands a new scene its own copy of the game's press table (provideGameServices does).
void addPressRegistration(sb::Scene& scene);

}  // namespace game
