#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// An arrow: it flies under physics from the bow's one push, takes 10 health from the first
/// ragdoll part it strikes (a standing ragdoll at full health dies of it), bleeds it where it
/// struck, and is removed 5 s after the shot. Walls and other things do not use it up.
class Strela : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Strela";
  static void reflect(sb::Fields<Strela>& f);

  static constexpr int kDamage = 10;
  /// Game seconds from the shot to the arrow's removal.
  static constexpr float kLifetime = 5.0f;

  /// Has struck a ragdoll part; later contacts do nothing.
  bool contact = false;

  void awake() override;
  void onCollisionEnter(const sb::Collision& c) override;

  /// Turns the arrow about the view axis through a world point by angle degrees (position and
  /// orientation together).
  void RotateAround(sb::Vec2 point, float angle);
};
