#pragma once
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
class SoundPlayer;
template <class T> class Fields;
}  // namespace sb

/// The cannon: swallows the ragdoll the player drags into it, smokes for two seconds, then
/// fires a fresh, limp copy of that ragdoll out of its muzzle with a bang and a flash.
class top : public sb::Component {
 public:
  static constexpr const char* kTypeName = "top";
  static void reflect(sb::Fields<top>& f);

  static constexpr float kLoadedTime = 2.0f;
  static constexpr float kPuffInterval = 0.4f;
  /// Where the copy comes out before it turns with the cannon, and the extra upward tilt.
  static constexpr sb::Vec2 kMuzzle{-1.5f, 0.7f};
  static constexpr float kMuzzleTilt = 10.0f;
  static constexpr float kShotForce = 100000.0f;
  /// The flash and the smoke sit at fixed world offsets from the cannon.
  static constexpr sb::Vec2 kFlashOffset{-1.2f, 0.5f};
  static constexpr float kFlashScale = 2.0f;
  static constexpr sb::Vec2 kSmokeOffset{0.8f, 0.1f};
  static constexpr sb::Vec2 kSmokeSpread{0.25f, 0.15f};

  sb::Ref<sb::SoundPlayer> aSource;
  /// The shot.
  sb::AudioClip clip;
  /// Screams of the fired ragdoll (at least two).
  std::vector<sb::AudioClip> clipDeath;
  /// True while a ragdoll is loaded.
  bool topGo = false;
  /// Seconds since loading.
  float timer = 0;
  /// Seconds since the last pair of smoke puffs.
  float timerCount = 0;
  /// The template of the loaded ragdoll.
  sb::Ref<sb::Object> stickCopy;
  /// The smoke-puff template.
  sb::Ref<sb::Object> dim;
  /// The muzzle-flash template.
  sb::Ref<sb::Object> explosion;

  void update() override;
  void onCollisionEnter(const sb::Collision& c) override;

 private:
  void smoke();
  void fire();
};
