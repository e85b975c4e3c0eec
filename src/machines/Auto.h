#pragma once
#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}  // namespace sb

/// A vehicle (the bus and the bulldozer): once started it drives to the left for 2 s of game
/// time, pushed once a frame with 5000, or 3000 for the bulldozer, then stops pushing.
/// Content knows it as "auto"; the class needs another name since that word is C++'s own.
class Auto : public sb::Component {
 public:
  static constexpr const char* kTypeName = "auto";
  static void reflect(sb::Fields<Auto>& f);

  static constexpr float kDriveTime = 2;
  static constexpr float kBusPush = 5000;
  static constexpr float kBulldozerPush = 3000;

  /// Driving; set by the vehicle's global button, cleared when the drive ends.
  bool go = false;
  /// Seconds since the drive started.
  float timer = 0;

  void update() override;
};
