#pragma once
#include "platform/core/Component.h"

namespace sb {
class Collider;
template <class T> class Fields;
}  // namespace sb

/// A fire area: burns a standing ragdoll in its trigger area for 3 health, then cools down for
/// 0.5 s. The cool-down is the fire's, so two ragdolls in one fire share it.
class bureFire : public sb::Component {
 public:
  static constexpr const char* kTypeName = "bureFire";
  static void reflect(sb::Fields<bureFire>& f);

  static constexpr int kBurn = 3;
  static constexpr float kCoolDown = 0.5f;

  /// Cooling down after a burn.
  bool col = false;
  /// Seconds of the current cool-down.
  float colTimer = 0;

  void update() override;
  void onTriggerStay(sb::Collider& other) override;
};
