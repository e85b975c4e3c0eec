#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {
template <class T> class Fields;
}  // namespace sb

/// Holds a revived ragdoll in the standing pose it was put in for a moment: each physics step
/// every part goes back to its place, unturned and at rest, so that nothing knocks the figure
/// over before its motors and stiff legs hold it. Put on the ragdoll's root; it lets go early
/// if the ragdoll dies meanwhile and removes itself once done.
class StandingHold : public sb::Component {
 public:
  static constexpr const char* kTypeName = "StandingHold";
  static void reflect(sb::Fields<StandingHold>& f);

  /// Seconds of game time the pose is held.
  static constexpr float kHoldTime = 0.3f;

  /// A part's place in the world, in the order of the ragdoll's `childrens`.
  struct Pose {
    sb::Vec2 position;
    float rotation = 0;
  };
  /// The pose; not saved, so a hold restored from a save just ends.
  std::vector<Pose> pose;
  float timeLeft = kHoldTime;

  /// Puts every part at its pose now, at rest.
  void apply();
  void fixedUpdate() override;
};
