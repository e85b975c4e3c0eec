#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class createInstance;
namespace sb {
class Object;
template <class T> class Fields;
}  // namespace sb

/// Place by dragging, on the main camera: a press on an inventory slot or a things-list entry
/// that is dragged off it and let go over the world spawns the slot's item there, through the
/// slot's own spawn. A tap still spawns at the top of the view (the slot's button does that);
/// let go over a control, the drag spawns nothing. Dragging an entry off the things list
/// closes the list (with its close button), so the world is there to drop on. While the drag
/// lasts the slot's icon follows the pointer (`ghost`, an image that never takes the pointer).
class DragToPlace : public sb::Component {
 public:
  static constexpr const char* kTypeName = "DragToPlace";
  static void reflect(sb::Fields<DragToPlace>& f);

  /// Pixels the pointer must go from where it pressed before the press is a drag.
  float dragDistance = 24;
  /// The image shown under the pointer during a drag, at the top level of a canvas that
  /// covers the screen; kept inactive otherwise.
  sb::Ref<sb::Object> ghost;

  void update() override;

  /// Whether a drag from a slot is under way.
  bool dragging() const { return dragging_ && slot_; }

 private:
  void closeThingsList();
  void showGhost(bool shown, sb::Vec2 at);

  sb::Ref<createInstance> slot_;
  sb::Vec2 from_;
  bool dragging_ = false;
};
