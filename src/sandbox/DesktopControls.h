#pragma once
#include "platform/core/Component.h"

namespace sb {
class Camera;
template <class T> class Fields;
}

/// Keyboard and mouse extras for a desktop window, on the main camera beside display: the wheel
/// zooms and the arrow keys pan within the camera's own limits, Escape goes back to the menu,
/// F freezes or unfreezes the item under the pointer.
/// None of it touches the primary pointer, so pressing and dragging work as on a phone.
class DesktopControls : public sb::Component {
 public:
  static constexpr const char* kTypeName = "DesktopControls";
  static void reflect(sb::Fields<DesktopControls>& f);

  /// Half-height change per wheel notch.
  float zoomPerNotch = 0.5f;
  /// Pan speed in world units per real second.
  float panSpeed = 12;

  void update() override;

 private:
  void freezeUnderPointer(const sb::Camera& cam);
};
