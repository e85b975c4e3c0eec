#include "game/GameScene.h"

#include "platform/core/Scene.h"
#include "promotion/PromoWeb.h"
#include "ragdoll/RagdollCare.h"
#include "save/SaveWriter.h"
#include "undo/UndoComponents.h"

namespace game {

GameServices::GameServices()
    : promoWeb(std::make_shared<promotion::PromoClient>()), saves(std::make_shared<save::SaveWriter>()) {}
GameServices::~GameServices() = default;

void provideGameServices(sb::Scene& scene, const GameServices& services) {
  undo::provideEditHooks(scene);
  ragdoll::provideMenuActions(scene);
  scene.provide(services.promoWeb);
  scene.provide(services.saves);
}

void provideGameServices(sb::Scene& scene) { provideGameServices(scene, GameServices{}); }

}  // namespace game
