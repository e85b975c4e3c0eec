#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class RigidBody;
template <class T> class Fields;
}  // namespace sb

/// A conveyor roller: it spins clockwise at 2000 degrees a second, set again every physics
/// step whatever the load on it did, so what lies on a row of rollers is carried to the right.
class traka : public sb::Component {
 public:
  static constexpr const char* kTypeName = "traka";
  static void reflect(sb::Fields<traka>& f);

  /// Degrees per second; negative turns clockwise on screen.
  static constexpr float kSpin = -2000;

  /// The roller's own rigid body, taken before its first frame.
  sb::Ref<sb::RigidBody> rig;

  void start() override;
  void fixedUpdate() override;
};
