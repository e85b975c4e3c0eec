#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
class RigidBody;
template <class T> class Fields;
}  // namespace sb
class display;

namespace sandbox {
/// A tool in the hand turns to aim and is drawn upright whichever way it faces (mirrored
/// rather than upside down); let go, it lies as it fell. Sets it for the item's sprites.
void drawUprightWhileHeld(sb::Object& item, bool held);
}  // namespace sandbox

/// Makes an object pressable: a press under the pointer grabs the body there with the pointer
/// anchor, makes this the dragged object, hides the global buttons, registers the item with
/// its button and applies the rope tool; the release lets go. Destroying it takes `father`.
class stickPress : public sb::Component {
 public:
  static constexpr const char* kTypeName = "stickPress";
  static void reflect(sb::Fields<stickPress>& f);

  /// The player is holding this object.
  bool press = false;
  /// The pointer is over this object's collider.
  bool over = false;
  /// Destroyed together with this object (a body part names its ragdoll's root).
  sb::Ref<sb::Object> father;

  /// How far (pixels of a 720-pixel-high screen) the pointer reaches for the nearest pressable
  /// thing when none lies under it: limbs and the bow are only a few pixels wide. A fingertip
  /// covers more than a mouse pointer.
  static constexpr float kMouseReach = 10;
  static constexpr float kFingerReach = 28;
  /// Whether the pointer may take this object: it carries an enabled stickPress.
  static bool pressable(const sb::Object& o);

  void onPointerOver() override { over = true; }
  void onPointerExit() override { over = false; }
  void update() override;
  void onDestroy() override;

 private:
  sb::RigidBody* grab(display& d);
  /// Whether this object is away from where the press found it (the drag did something).
  bool movedSincePress() const;

  sb::Vec2 pressedAt_;
  float pressedAngle_ = 0;
};

namespace sandbox {
/// Tells the event log that the pointer picked up ("grab") or let go of ("release") what was
/// pressed: the item (the root of `pressed`, a ragdoll for its limb), the part pressed when it
/// is not the item itself, and the pointer's world point.
void logHold(const char* kind, const sb::Object& pressed, sb::Vec2 point);
}  // namespace sandbox
