#pragma once
#include "platform/core/Component.h"

namespace sb {
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// One stick of a nunchaku. Swung faster than 10 units a second along either axis it hurts a
/// standing ragdoll by 4 with a scream and blood, then rests 0.25 s; each stick keeps its own
/// rest. Deleting either stick deletes the whole nunchaku.
class nuncake : public sb::Component {
 public:
  static constexpr const char* kTypeName = "nuncake";
  static void reflect(sb::Fields<nuncake>& f);

  static constexpr float kHitSpeed = 10;
  static constexpr float kRest = 0.25f;
  static constexpr int kDamage = 4;

  /// Resting after a hit.
  bool col = false;
  float colTimer = 0;

  void update() override;
  void onCollisionEnter(const sb::Collision& c) override;
  void onDestroy() override;
};
