#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Collider;
class SoundPlayer;
template <class T> class Fields;
}  // namespace sb

/// A cutting beam: the first body part of an intact ragdoll to enter its trigger area cuts the
/// whole ragdoll apart and flings the pieces, with blood, a scream and the cut sound.
class Laser : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Laser";
  static void reflect(sb::Fields<Laser>& f);

  /// Plays the scream.
  sb::Ref<sb::SoundPlayer> aSource;
  /// Plays the cut sound; a cut already sounding is not restarted.
  sb::Ref<sb::SoundPlayer> aSource2;

  void onTriggerEnter(sb::Collider& other) override;
};
