#pragma once
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
class RectTransform;
class UiImage;
template <class T> class Fields;
}  // namespace sb
class display;

/// A control-bar button. Each button fills only the fields its handler uses; the handlers change
/// the shared state in display, move the inventory panel and the delete zone, and run the ad
/// check before the inventory and things-list actions.
class cameraButton : public sb::Component {
 public:
  static constexpr const char* kTypeName = "cameraButton";
  static void reflect(sb::Fields<cameraButton>& f);

  /// The pointer is on this button (a pan never starts on the zoom buttons).
  bool over = false;
  sb::Ref<sb::Object> camera;
  sb::Ref<sb::UiImage> imageMove;
  std::vector<sb::Sprite> moveSprites;
  sb::Ref<sb::RectTransform> inventoryBG;
  sb::Ref<sb::RectTransform> bin;
  sb::Ref<sb::Object> lineInventory;
  sb::Ref<sb::Object> invL1, invL2, invL3;
  sb::Ref<sb::UiImage> img;
  sb::Color cGreen{0, 1, 0, 1};
  sb::Color cRed{1, 0, 0, 1};
  std::vector<sb::Sprite> ropeSprites;

  void onPointerEnter() override { over = true; }
  void onPointerExit() override { over = false; }

  void onZoomInClick();
  void onZoomOutClick();
  void onMoveClick();
  void onRopeClick();
  void onDeleteAllClick();
  void onEnableInventoryClick();
  void onInventory1Click() { showPage(1); }
  void onInventory2Click() { showPage(2); }
  void onInventory3Click() { showPage(3); }
  void OnClickBg();
  void OnClickThingsButton();
  void OnClickXButton();
  /// The ad check: shows an interstitial when one is due and loaded.
  void callShowInit();

 private:
  display* controller() const;
  void showPage(int page);
};
