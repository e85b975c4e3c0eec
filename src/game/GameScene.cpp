#include "game/GameScene.h"

#include "ragdoll/RagdollCare.h"
#include "undo/UndoComponents.h"

namespace game {

void provideGameServices(sb::Scene& scene) {
  undo::provideEditHooks(scene);
  ragdoll::provideMenuActions(scene);
}

}  // namespace game
