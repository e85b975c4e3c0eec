#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
class SoundPlayer;
template <class T> class Fields;
}  // namespace sb

/// The rocket launcher's salvo: five rockets, 0.4 s of game time apart, each pushed less hard
/// than the one before, from the launcher the player pressed last (the rocket button's
/// target). It lives on an object of the sandbox scene that stays active, so
/// hiding the button that calls Fire does not cut a salvo short.
class RaketniSistem : public sb::Component {
 public:
  static constexpr const char* kTypeName = "RaketniSistem";
  static void reflect(sb::Fields<RaketniSistem>& f);

  /// Rockets are spawned here, in the launcher's frame, then turned with it by this much more.
  static constexpr sb::Vec2 kSpawnOffset{2.3f, 0.4f};
  static constexpr float kExtraTurn = 130;
  /// The point above the launcher's centre (never turned) that every rocket is pushed away from.
  static constexpr float kAimHeight = 0.83f;
  static constexpr float kFirstForce = 50000;
  static constexpr float kInterval = 0.4f;

  /// The rocket template.
  sb::Ref<sb::Object> raketa;
  /// The launcher the running salvo fires from, captured when it starts.
  sb::Ref<sb::Object> raketniSistem;
  /// The launch sound player on this object, taken at creation.
  sb::Ref<sb::SoundPlayer> aSource;
  /// Rockets still to come after the current one.
  std::int32_t d = 4;

  void awake() override;

  /// Starts a salvo from the launcher registered with the scene controller; nothing without one.
  void Fire();
  /// The timed step that fires each later rocket of a salvo.
  sb::Sequence WaitAndFire();

  /// The push of a later rocket with `left` rockets still to come after it.
  static float laterForce(std::int32_t left);

 private:
  void fireOne(float force);
};
