#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Collider;
template <class T> class Fields;
}  // namespace sb

/// Keeps a fast projectile from passing through thin bodies between two physics steps. A
/// bullet covers 0.6 to 0.75 units a step, ten times a forearm's width, and the physics only
/// sees where things are at the end of each step. So before every step this looks along the
/// path the projectile's centre took in the last one; if that path entered a solid collider,
/// the projectile is put back where it entered, just touching, and the step that follows meets
/// the contact as usual (the hit, its callbacks, the bounce). One ray cast per projectile and
/// step, for the few bodies that carry it: the rest of the world pays nothing.
class SweptFlight : public sb::Component {
 public:
  static constexpr const char* kTypeName = "SweptFlight";
  static void reflect(sb::Fields<SweptFlight>& f);

  /// How far into what it met the projectile is put back, so that the next step sees the touch.
  static constexpr float kTouchDepth = 0.01f;

  void onEnable() override;
  void fixedUpdate() override;

 private:
  sb::Vec2 last_{};
  bool haveLast_ = false;
  // What it was last put against: never twice in a row, so a collider that it does not collide
  // with after all cannot hold it in place.
  sb::Ref<sb::Collider> lastMet_;
};
