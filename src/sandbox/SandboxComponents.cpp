#include "sandbox/SandboxComponents.h"

#include "platform/core/TypeInfo.h"
#include "sandbox/CameraFollow.h"
#include "sandbox/DesktopControls.h"
#include "sandbox/DragToPlace.h"
#include "sandbox/FollowBody.h"
#include "sandbox/Frozen.h"
#include "sandbox/InventoryTabs.h"
#include "sandbox/ItemMenu.h"
#include "sandbox/KeptDead.h"
#include "sandbox/MenuButton.h"
#include "sandbox/MouseHinge.h"
#include "sandbox/ScreenRectCollider.h"
#include "sandbox/ThingInfo.h"
#include "sandbox/ThingsCatalog.h"
#include "sandbox/TimeControl.h"
#include "sandbox/bin.h"
#include "sandbox/cameraButton.h"
#include "sandbox/createInstance.h"
#include "sandbox/display.h"
#include "sandbox/stickPress.h"

namespace sandbox {

void registerSandboxComponents() {
  sb::TypeRegistry::add<display>();
  sb::TypeRegistry::add<cameraButton>();
  sb::TypeRegistry::add<createInstance>();
  sb::TypeRegistry::add<bin>();
  sb::TypeRegistry::add<stickPress>();
  sb::TypeRegistry::add<MouseHinge>();
  sb::TypeRegistry::add<MenuButton>();
  sb::TypeRegistry::add<ScreenRectCollider>();
  sb::TypeRegistry::add<FollowBody>();
  sb::TypeRegistry::add<DesktopControls>();
  sb::TypeRegistry::add<ThingInfo>();
  sb::TypeRegistry::add<ThingsCatalog>();
  sb::TypeRegistry::add<TimeControl>();
  sb::TypeRegistry::add<Frozen>();
  sb::TypeRegistry::add<ItemMenu>();
  sb::TypeRegistry::add<InventoryTabs>();
  sb::TypeRegistry::add<KeptDead>();
  sb::TypeRegistry::add<CameraFollow>();
  sb::TypeRegistry::add<DragToPlace>();
}

}  // namespace sandbox
