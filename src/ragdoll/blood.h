#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Collider;
template <class T> class Fields;
}  // namespace sb

/// A blood splash: droplets that burst from a point in random directions, fall under physics
/// and are gone two seconds after the splash became active.
class blood : public sb::Component {
 public:
  static constexpr const char* kTypeName = "blood";
  static void reflect(sb::Fields<blood>& f);

  /// Seconds since the splash became active.
  float timer = 0;
  /// Set once the splash is enabled; the countdown runs only while it is set.
  bool go = false;
  /// The splash's colliders (its own and its active children's), collected before the first frame.
  std::vector<sb::Ref<sb::Collider>> childrens;
  /// The last droplet size drawn.
  float scale = 0;

  void onEnable() override;
  void start() override;
  void update() override;
};
