#pragma once
#include "platform/core/Component.h"

namespace sb {
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// Food. Held against a standing ragdoll it plays the eating clip on the ragdoll's voice,
/// heals it by `addHealth` (capped at full health), ends the drag and is used up. Against a
/// dead ragdoll, or dropped rather than held, it does nothing.
class Hrana : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Hrana";
  static void reflect(sb::Fields<Hrana>& f);

  /// The health one piece restores.
  int addHealth = 0;

  void onCollisionEnter(const sb::Collision& c) override;

 private:
  // Used up, leaving at the end of the frame: a second part touched in the same physics step
  // must not count again.
  bool used_ = false;
};
