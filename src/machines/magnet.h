#pragma once
#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}  // namespace sb

/// The magnet item: while switched on it pulls every body with a collider within 11 units
/// towards itself with a constant 80, added once a frame (so it pulls harder at a higher frame
/// rate) and once per collider found. Blood splashes are left where they are.
class magnet : public sb::Component {
 public:
  static constexpr const char* kTypeName = "magnet";
  static void reflect(sb::Fields<magnet>& f);

  static constexpr float kRadius = 11;
  static constexpr float kPull = 80;

  /// Pulling; switched by the magnet's global button.
  bool magnetOn = false;

  void update() override;
};
