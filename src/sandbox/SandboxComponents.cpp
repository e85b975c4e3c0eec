#include "sandbox/SandboxComponents.h"

#include "platform/core/TypeInfo.h"
#include "platform/ui/ButtonHandlers.h"
#include "sandbox/DesktopControls.h"
#include "sandbox/FollowBody.h"
#include "sandbox/Frozen.h"
#include "sandbox/ItemMenu.h"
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

  using sb::ButtonHandlers;
  ButtonHandlers::add<cameraButton>("onZoomInClick", &cameraButton::onZoomInClick);
  ButtonHandlers::add<cameraButton>("onZoomOutClick", &cameraButton::onZoomOutClick);
  ButtonHandlers::add<cameraButton>("onMoveClick", &cameraButton::onMoveClick);
  ButtonHandlers::add<cameraButton>("onRopeClick", &cameraButton::onRopeClick);
  ButtonHandlers::add<cameraButton>("onDeleteAllClick", &cameraButton::onDeleteAllClick);
  ButtonHandlers::add<cameraButton>("onEnableInventoryClick", &cameraButton::onEnableInventoryClick);
  ButtonHandlers::add<cameraButton>("onInventory1Click", &cameraButton::onInventory1Click);
  ButtonHandlers::add<cameraButton>("onInventory2Click", &cameraButton::onInventory2Click);
  ButtonHandlers::add<cameraButton>("onInventory3Click", &cameraButton::onInventory3Click);
  ButtonHandlers::add<cameraButton>("OnClickBg", &cameraButton::OnClickBg);
  ButtonHandlers::add<cameraButton>("OnClickThingsButton", &cameraButton::OnClickThingsButton);
  ButtonHandlers::add<cameraButton>("OnClickXButton", &cameraButton::OnClickXButton);
  ButtonHandlers::add<cameraButton>("callShowInit", &cameraButton::callShowInit);
  ButtonHandlers::add<createInstance>("OnClickCreate", &createInstance::OnClickCreate);
  ButtonHandlers::add<ThingsCatalog>("OnClickSearch", &ThingsCatalog::OnClickSearch);
  ButtonHandlers::add<ThingsCatalog>("OnClickNextPage", &ThingsCatalog::OnClickNextPage);
  ButtonHandlers::add<ThingsCatalog>("OnClickPrevPage", &ThingsCatalog::OnClickPrevPage);
  ButtonHandlers::add<TimeControl>("onTimeClick", &TimeControl::onTimeClick);
  ButtonHandlers::add<ItemMenu>("onMenuDelete", &ItemMenu::onMenuDelete);
  ButtonHandlers::add<ItemMenu>("onMenuDuplicate", &ItemMenu::onMenuDuplicate);
  ButtonHandlers::add<ItemMenu>("onMenuFreeze", &ItemMenu::onMenuFreeze);
  ButtonHandlers::add<ItemMenu>("onMenuHeal", &ItemMenu::onMenuHeal);
  ButtonHandlers::add<ItemMenu>("onMenuRevive", &ItemMenu::onMenuRevive);
  ButtonHandlers::add<MenuButton>("OnClickPlay", &MenuButton::OnClickPlay);
  ButtonHandlers::add<MenuButton>("OnClickMode", &MenuButton::OnClickMode);
}

}  // namespace sandbox
