#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class SoundPlayer;
template <class T> class Fields;
}  // namespace sb

/// The trumpet: while the player holds it, it turns its bell (local x axis) to the nearest
/// ragdoll torso, sounds with its wave picture (child 0) showing, and knocks down a standing
/// ragdoll whose torso is closer than 3 units. Let go, it falls silent.
class Truba : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Truba";
  static void reflect(sb::Fields<Truba>& f);

  /// A torso closer than this (in the plane) is knocked down.
  static constexpr float kReach = 3;

  /// The last aim angle in degrees.
  float rot_z = 0;
  /// The last unit direction from the trumpet to its target.
  sb::Vec3 diff{};
  /// The trumpet's own sound player, taken at creation.
  sb::Ref<sb::SoundPlayer> aSource;

  void awake() override;
  void fixedUpdate() override;

 private:
  bool held() const;
  void aimAndBlow();
  void showWaves(bool on);
};
