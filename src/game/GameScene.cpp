#include "game/GameScene.h"

#include "platform/core/Scene.h"
#include "promotion/PromoWeb.h"
#include "ragdoll/RagdollCare.h"
#include "undo/UndoComponents.h"

namespace game {

GameServices::GameServices() : promoWeb(std::make_shared<promotion::PromoClient>()) {}
GameServices::~GameServices() = default;

void provideGameServices(sb::Scene& scene, const GameServices& services) {
  undo::provideEditHooks(scene);
  ragdoll::provideMenuActions(scene);
  scene.provide(services.promoWeb);
}

void provideGameServices(sb::Scene& scene) { provideGameServices(scene, GameServices{}); }

}  // namespace game
