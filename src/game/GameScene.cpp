#include "game/GameScene.h"

#include "game/PressTable.h"
#include "platform/setup/SceneSetup.h"

namespace game {

void addGameSceneSystems(sb::Scene& scene, const sb::SceneServices& services) {
  sb::addSceneSystems(scene, services);
  addPressRegistration(scene);
}

void addGameSceneSystems(sb::Scene& scene) { addGameSceneSystems(scene, sb::SceneServices{}); }

}  // namespace game
