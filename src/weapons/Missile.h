#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class SoundPlayer;
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// Everything that goes off on impact: the bombs, "kasikara1" and the rockets. An ordinary
/// body, dropped or pushed once, that blasts (the missile row: radius 7, push by its own name)
/// the first time it touches a body that belongs to something bigger, an object with a
/// parent such as a ragdoll's part. The floor, a lone crate or a blood splash leave it armed.
/// Once it has gone off it is invisible and intangible while its sound plays, and goes 3 s
/// later together with its explosion.
class Missile : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Missile";
  static void reflect(sb::Fields<Missile>& f);

  /// From the blast to the removal of the missile and its explosion, in game seconds.
  static constexpr float kAfterlife = 3.0f;

  /// The missile's own sound player, taken at creation.
  sb::Ref<sb::SoundPlayer> aSource;

  void awake() override;
  void onCollisionEnter(const sb::Collision& c) override;

  /// Turns the missile about the view axis through a world point by angle degrees (position
  /// and orientation together).
  void RotateAround(sb::Vec2 point, float angle);

  /// True once it has gone off.
  bool exploded() const { return exploded_; }

 private:
  void explode();

  // Two parts touched in the same step arrive as two contacts; only the first sets it off.
  bool exploded_ = false;
};
