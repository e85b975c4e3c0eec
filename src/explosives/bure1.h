#pragma once
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Collider;
class Object;
class SoundPlayer;
template <class T> class Fields;
}  // namespace sb

/// The smoking barrel: sends up two smoke puffs every 0.6 s and kills, with a scream, any
/// standing ragdoll that comes into its trigger area.
class bure1 : public sb::Component {
 public:
  static constexpr const char* kTypeName = "bure1";
  static void reflect(sb::Fields<bure1>& f);

  static constexpr float kPuffInterval = 0.6f;
  /// How far from the barrel's centre a puff may appear, each way.
  static constexpr float kPuffSpreadX = 0.4f;
  static constexpr float kPuffSpreadY = 0.15f;

  /// Seconds since the last pair of puffs.
  float timerCount = 0;
  /// The smoke-puff template.
  sb::Ref<sb::Object> dim;
  sb::Ref<sb::SoundPlayer> aSource;
  /// At least two scream clips.
  std::vector<sb::AudioClip> clip;

  void update() override;
  void onTriggerEnter(sb::Collider& other) override;
};
