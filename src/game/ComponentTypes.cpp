#include "game/ComponentTypes.h"

#include "ads/AdComponents.h"
#include "blast/BlastComponents.h"
#include "build/BuildComponents.h"
#include "explosives/ExplosiveComponents.h"
#include "game/DemoDragger.h"
#include "game/DemoSpawner.h"
#include "machines/MachineComponents.h"
#include "machines/MoverComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Camera.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/LineDrawer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiComponents.h"
#include "promotion/PromotionComponents.h"
#include "ragdoll/RagdollComponents.h"
#include "ragdollitems/RagdollItemComponents.h"
#include "sandbox/SandboxComponents.h"
#include "save/SaveComponents.h"
#include "undo/UndoComponents.h"
#include "weapons/WeaponComponents.h"

namespace game {

void registerAllComponents() {
  sb::TypeRegistry::add<sb::Camera>();
  sb::registerAudioComponents();
  sb::registerPhysicsComponents();
  sb::registerUiComponents();
  // The render module has no registration function of its own.
  sb::TypeRegistry::add<sb::SpriteRenderer>();
  sb::TypeRegistry::add<sb::LineDrawer>();
  // The game's folders, each registering its own classes, lowest first.
  ads::registerAdComponents();
  sandbox::registerSandboxComponents();
  ragdoll::registerRagdollComponents();
  ragdollitems::registerRagdollItemComponents();
  explosives::registerBlastComponents();
  weapons::registerWeaponComponents();
  explosives::registerExplosiveComponents();
  machines::registerMachineComponents();
  machines::registerMoverComponents();
  promotion::registerPromotionComponents();
  save::registerSaveComponents();
  undo::registerUndoComponents();
  build::registerBuildComponents();
  sb::TypeRegistry::add<DemoSpawner>();
  sb::TypeRegistry::add<DemoDragger>();
}

}  // namespace game
