#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class RigidBody;
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// The plane: it picks a direction at random when it appears, flies level at 13 units a
/// second, bobbing slightly, and turns about (mirrored) when it hits the wall "Zid2" or "Zid3".
class Plane : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Plane";
  static void reflect(sb::Fields<Plane>& f);

  static constexpr float kSpeed = 13;
  /// Each step the vertical velocity becomes this minus its previous value.
  static constexpr float kLift = 0.28f;

  /// -1 flying left, +1 flying right.
  int side = 1;
  /// The plane's own rigid body, taken at creation.
  sb::Ref<sb::RigidBody> rb;

  void awake() override;
  void fixedUpdate() override;
  void onCollisionEnter(const sb::Collision& c) override;
};
