#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {
template <class T> class Fields;
}

/// An explosion effect that plays out and removes itself: its sprite swells and fades over a
/// short life in game time (slow motion stretches it), then the object goes.
class ExplosionFlash : public sb::Component {
 public:
  static constexpr const char* kTypeName = "ExplosionFlash";
  static void reflect(sb::Fields<ExplosionFlash>& f);

  /// Game seconds from the flash to its removal.
  float lifetime = 0.45f;
  /// Scale at the end of the life as a multiple of the scale at its start.
  float growth = 1.6f;
  /// Age in seconds.
  float timer = 0;

  void start() override;
  void update() override;

 private:
  sb::Vec2 startScale_{1, 1};
  float startAlpha_ = 1;
};
