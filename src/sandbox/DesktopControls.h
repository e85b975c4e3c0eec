#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "sandbox/SceneEdits.h"

namespace sb {
class Camera;
class Input;
template <class T> class Fields;
}

/// Keyboard and mouse extras for a desktop window, on the main camera beside display: the wheel
/// zooms and the arrow keys pan within the camera's own limits, Escape closes an open panel (the
/// saves, then the things list) or goes back to the menu, F freezes or unfreezes the item under the pointer, and the Ctrl keys
/// undo, redo, save and open the saves (carried out above the sandbox, see SceneEdits.h).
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

  /// The command this frame's keys give: Ctrl+Z undo, Ctrl+Y or Ctrl+Shift+Z redo, Ctrl+S
  /// save, Ctrl+O the saves panel; none without Ctrl.
  static std::optional<sandbox::SceneCommand> commandFor(const sb::Input& input);

 private:
  void freezeUnderPointer();
  /// Closes the things list when it is open; false when it was not.
  bool closeThingsList();
};
