#pragma once
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
class SoundPlayer;
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// A saw blade or a crusher wheel. The wheels named "drobilica1" and "drobilica2" turn at 300
/// degrees a second, one each way; a saw is turned by its own hinge motor. The first touch of
/// an intact ragdoll cuts it apart with blood and a scream; every ragdoll touch knocks the part
/// 1000 to one side and sounds the blood, cut or not.
class cirkular : public sb::Component {
 public:
  static constexpr const char* kTypeName = "cirkular";
  static void reflect(sb::Fields<cirkular>& f);

  /// Degrees per second of the two crusher wheels.
  static constexpr float kWheelSpeed = 300;

  sb::Ref<sb::SoundPlayer> aSource;   // the scream
  sb::Ref<sb::SoundPlayer> aSource2;  // the blood sound
  /// Scream clips; elements 0 and 1 are used.
  std::vector<sb::AudioClip> clip;
  sb::AudioClip clipBlood;
  /// The blood template spawned at a cut.
  sb::Ref<sb::Object> blood;

  void update() override;
  void onCollisionEnter(const sb::Collision& c) override;
};
