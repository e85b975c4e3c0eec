#include "sandbox/cameraButton.h"

#include <algorithm>

#include "ads/admob.h"
#include "platform/core/Camera.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "sandbox/Backgrounds.h"
#include "sandbox/CameraLimits.h"
#include "sandbox/InventoryLayout.h"
#include "sandbox/SceneEdits.h"
#include "sandbox/display.h"
#include "vocab/Vocabulary.h"

void cameraButton::reflect(sb::Fields<cameraButton>& f) {
  f.add("camera", &cameraButton::camera).add("imageMove", &cameraButton::imageMove);
  f.add("moveSprites", &cameraButton::moveSprites).add("inventoryBG", &cameraButton::inventoryBG);
  f.add("bin", &cameraButton::bin).add("lineInventory", &cameraButton::lineInventory);
  f.add("invL1", &cameraButton::invL1).add("invL2", &cameraButton::invL2).add("invL3", &cameraButton::invL3);
  f.add("img", &cameraButton::img).add("cGreen", &cameraButton::cGreen).add("cRed", &cameraButton::cRed);
  f.add("ropeSprites", &cameraButton::ropeSprites).add("over", &cameraButton::over);
  f.handler("onZoomInClick", &cameraButton::onZoomInClick).handler("onZoomOutClick", &cameraButton::onZoomOutClick);
  f.handler("onMoveClick", &cameraButton::onMoveClick).handler("onRopeClick", &cameraButton::onRopeClick);
  f.handler("onDeleteAllClick", &cameraButton::onDeleteAllClick);
  f.handler("onEnableInventoryClick", &cameraButton::onEnableInventoryClick);
  f.handler("onInventory1Click", &cameraButton::onInventory1Click);
  f.handler("onInventory2Click", &cameraButton::onInventory2Click);
  f.handler("onInventory3Click", &cameraButton::onInventory3Click);
  f.handler("OnClickBg", &cameraButton::OnClickBg).handler("OnClickThingsButton", &cameraButton::OnClickThingsButton);
  f.handler("OnClickXButton", &cameraButton::OnClickXButton).handler("callShowInit", &cameraButton::callShowInit);
}

namespace {

// An empty ref is skipped, which lets a button leave unset the fields its handler has no use for.
void setActive(const sb::Ref<sb::Object>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

display* cameraButton::controller() const { return scene().onMainCamera<display>(); }

void cameraButton::onZoomInClick() {
  display* d = controller();
  sb::Camera* cam = scene().onMainCamera<sb::Camera>();
  if (!d || !cam) return;
  camera = &cam->object();
  d->cameraRig.zoomTowards(*cam, cam->halfHeight - sandbox::kZoomButtonChange);
}

void cameraButton::onZoomOutClick() {
  display* d = controller();
  sb::Camera* cam = scene().onMainCamera<sb::Camera>();
  if (!d || !cam) return;
  camera = &cam->object();
  d->cameraRig.zoomTowards(*cam, cam->halfHeight + sandbox::kZoomButtonChange);
}

void cameraButton::onMoveClick() {
  display* d = controller();
  if (!d) return;
  if (sb::Camera* cam = scene().onMainCamera<sb::Camera>()) camera = &cam->object();
  const std::size_t index = d->cameraRig.togglePan() ? 1 : 0;
  if (imageMove && index < moveSprites.size()) imageMove->sprite = moveSprites[index];
}

void cameraButton::onRopeClick() {
  display* d = controller();
  if (!d) return;
  // off -> tie (green) -> cut (red) -> off (white); the half-made choice survives the cycle.
  d->ropeMode = (d->ropeMode + 1) % 3;
  if (!img) return;
  // Indexed by ropeMode, which the remainder above keeps at 0, 1 or 2; the order must match the
  // cycle.
  const sb::Color tints[] = {{1, 1, 1, 1}, cGreen, cRed};
  img->tint = tints[d->ropeMode];
  // Modes 0 and 1 share the first sprite and differ by tint alone; only cutting, mode 2, uses the
  // second.
  const std::size_t sprite = d->ropeMode == 2 ? 1 : 0;
  if (sprite < ropeSprites.size()) img->sprite = ropeSprites[sprite];
}

void cameraButton::onDeleteAllClick() {
  display* d = controller();
  if (!d) return;
  // Only a press that removes something is an edit the player can take back.
  const bool any = std::any_of(d->globalList.begin(), d->globalList.end(), [](const auto& item) { return bool(item); });
  if (any) {
    sandbox::Edit edit(scene(), sandbox::EditKind::DeleteAll);
    for (const auto& item : d->globalList)
      if (sb::Object* o = item.get()) scene().destroy(o);
  }
  d->globalList.clear();
  d->buttons.hideReplaceable();
}

void cameraButton::onEnableInventoryClick() {
  callShowInit();
  display* d = controller();
  if (!d) return;
  // Holds the state before the tap; each branch turns it into the new state, which is stored at
  // the end.
  bool open = d->inventoryIsEnabled;
  if (open) {
    setActive(invL1, false);
    setActive(invL2, false);
    setActive(invL3, false);
    if (inventoryBG) inventoryBG->anchoredPosition.y = sandbox::kInventoryClosed.panelY;
    // The delete zone lines up with the panel's x when there is a panel and otherwise keeps its
    // own.
    if (bin) bin->anchoredPosition = {inventoryBG ? inventoryBG->anchoredPosition.x : bin->anchoredPosition.x,
                                      sandbox::kInventoryClosed.binY};
    setActive(lineInventory, false);
    open = false;
  } else {
    // Guards the array index below: page 1 reads pages[0] and page 3 reads pages[2].
    if (d->invPage >= 1 && d->invPage <= 3) {
      const sb::Ref<sb::Object>* pages[] = {&invL1, &invL2, &invL3};
      setActive(*pages[d->invPage - 1], true);
      const sandbox::InventoryLayout at = sandbox::inventoryPage(d->invPage);
      if (inventoryBG) inventoryBG->anchoredPosition.y = at.panelY;
      if (bin) bin->anchoredPosition = {inventoryBG ? inventoryBG->anchoredPosition.x : bin->anchoredPosition.x, at.binY};
      setActive(lineInventory, true);
    }
    open = true;
  }
  // The arrow on this button points the other way after each tap.
  if (auto* rect = object().get<sb::RectTransform>()) rect->scale.y = -rect->scale.y;
  d->inventoryIsEnabled = open;
}

void cameraButton::showPage(int page) {
  callShowInit();
  display* d = controller();
  // A page tap on a closed inventory leaves invPage alone, so reopening shows the page last chosen
  // while it was open. The ad check above has run by then all the same.
  if (!d || !d->inventoryIsEnabled) return;
  d->invPage = page;
  setActive(invL1, page == 1);
  setActive(invL2, page == 2);
  setActive(invL3, page == 3);
  const sandbox::InventoryLayout at = sandbox::inventoryPage(page);
  if (inventoryBG) inventoryBG->anchoredPosition.y = at.panelY;
  if (bin) bin->anchoredPosition.y = at.binY;
  setActive(lineInventory, true);
}

void cameraButton::OnClickBg() {
  display* d = controller();
  sb::Settings& settings = sb::storedSettings();
  const int bg = settings.getInt(vocab::kSettingBackground, vocab::kDefaultBackground, 1, vocab::kBackgroundCount);
  // Steps through 1 to the count and wraps: with a count of 5, 4 gives 5 % 5 style wrapping only
  // at the end, so 4 becomes 5 and 5 becomes 1.
  const int next = bg % vocab::kBackgroundCount + 1;
  settings.setInt(vocab::kSettingBackground, next);
  if (d) sandbox::applyBackground(*d, next, &object());
}

void cameraButton::OnClickThingsButton() {
  callShowInit();
  // The banner is hidden without touching bannerHiden, which keeps recording only what the camera
  // rule in display::stepBanner wants.
  if (admob* ads = scene().onMainCamera<admob>()) ads->HideBanner();
  display* d = controller();
  if (!d) return;
  setActive(d->invList, true);
  for (std::size_t i = 0; i < 2 && i < d->invLines.size(); ++i) setActive(d->invLines[i], true);
  setActive(d->invBG, true);
  setActive(d->xButton, true);
}

void cameraButton::OnClickXButton() {
  callShowInit();
  display* d = controller();
  if (!d) return;
  if (!d->adPacing.bannerHiden)
    if (admob* ads = scene().onMainCamera<admob>()) ads->ShowBanner();
  setActive(d->invList, false);
  for (std::size_t i = 0; i < 2 && i < d->invLines.size(); ++i) setActive(d->invLines[i], false);
  setActive(d->invBG, false);
  object().setActive(false);
}

void cameraButton::callShowInit() {
  if (display* d = controller()) d->adPacing.showDueAd(scene());
}
