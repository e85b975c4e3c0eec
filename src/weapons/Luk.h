#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
template <class T> class Fields;
}  // namespace sb

/// The bow. Held, it turns to the nearest ragdoll torso every physics step, looks drawn, shows
/// its child 0 (the nocked arrow) and looses an arrow one second after the pick-up and then
/// every second while it stays held. Its two looks are display.luk: 0 idle, 1 drawn.
///
/// Each pick-up starts a chain of one-second waits that ends at the first wait after which the
/// bow is no longer held. Chains are not tracked, so picking the bow up again before an earlier
/// chain's wait has run out (within a second of letting go, or of the bow's creation) leaves
/// two chains shooting side by side.
class Luk : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Luk";
  static void reflect(sb::Fields<Luk>& f);

  /// Seconds from the draw to the shot, and how far in front of the bow the arrow appears.
  static constexpr float kDrawTime = 1.0f;
  static constexpr sb::Vec2 kNock{0.5f, 0};
  static constexpr float kShotForce = 1500;

  /// The arrow template.
  sb::Ref<sb::Object> strela;
  /// The last aim angle in degrees.
  float rot_z = 0;
  /// The last unit direction from the bow to its target.
  sb::Vec3 diff{};

  void awake() override;
  void fixedUpdate() override;

  /// One draw: shows the bow drawn, waits a second and, if `repeat` and the bow is still held,
  /// shoots and draws again.
  sb::Sequence WaitAndCreateArrow(bool repeat);

 private:
  bool held() const;
  void showLook(int which);
  bool showing(int which) const;
  void showNockedArrow(bool shown);
  void shoot();

  // Child 0 is shown from the pick-up to the release; this stands in when content left it out.
  bool pickedUp_ = false;
};
