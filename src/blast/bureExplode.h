#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
class SoundPlayer;
template <class T> class Fields;
}  // namespace sb

/// The explosive barrel: idle until a blast primes it (`exp` 1), then it blasts by itself
/// once 0.2 s of game time have passed and vanishes, so chains spread in steps of 0.2 s.
class bureExplode : public sb::Component {
 public:
  static constexpr const char* kTypeName = "bureExplode";
  static void reflect(sb::Fields<bureExplode>& f);

  /// Game seconds from priming to the blast.
  static constexpr float kFuse = 0.2f;
  enum State : int { kIdle = 0, kPrimed = 1, kBlasting = 2 };

  sb::Ref<sb::SoundPlayer> aSource;
  sb::AudioClip audioClip;
  /// The explosion effect template.
  sb::Ref<sb::Object> explosion;
  /// Seconds since the barrel was primed; never reset, so a barrel blasts once in its life.
  float timer = 0;
  /// 0 idle, 1 primed (set by blasts), 2 blasting.
  int exp = kIdle;

  void update() override;
  /// Blasts when `exp` is 2, otherwise does nothing.
  void explode();
};
