#pragma once

namespace sb {
class Scene;
struct SceneServices;
}  // namespace sb

namespace game {

/// Gives a new, empty scene everything a game scene has: the engine's systems of the frame
/// (sb::addSceneSystems) and the game's own tables (the press table). The program and the
/// tests, benchmarks and fuzz targets that build game scenes set them up with it, so what a
/// press does there is what it does in play.
void addGameSceneSystems(sb::Scene& scene, const sb::SceneServices& services);
void addGameSceneSystems(sb::Scene& scene);

}  // namespace game
