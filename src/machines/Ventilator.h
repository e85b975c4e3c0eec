#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
class SoundPlayer;
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// The fan's blades (the fan item's first child). While `go` they spin clockwise at 5000 degrees
/// a second and cut apart and fling an intact ragdoll that stays against them; stopped, they
/// stand still and harm nothing. The fan's global button flips `go`.
class Ventilator : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Ventilator";
  static void reflect(sb::Fields<Ventilator>& f);

  static constexpr float kSpinSpeed = 5000;

  sb::Ref<sb::SoundPlayer> aSource;   // the scream
  sb::Ref<sb::SoundPlayer> aSource2;  // the blood sound
  sb::AudioClip clipBlood;
  sb::Ref<sb::Object> blood;
  /// Running; true from the start.
  bool go = true;

  void update() override;
  void onCollisionStay(const sb::Collision& c) override;
};
