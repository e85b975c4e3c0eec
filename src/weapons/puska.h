#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// A hand-held weapon: firearms, blades and other melee items, the stun gun, the drill and the
/// two aimable tools. Lying in the scene it does nothing; held, it turns to the nearest
/// ragdoll torso each frame, a firearm fires every 0.5 s and a melee item hurts the ragdoll
/// part it touches, then rests 0.2 s. The firing interval and the rest share one clock.
class puska : public sb::Component {
 public:
  static constexpr const char* kTypeName = "puska";
  static void reflect(sb::Fields<puska>& f);

  /// Seconds between two shots, and the rest after a melee hit.
  static constexpr float kFireInterval = 0.5f;
  static constexpr float kMeleePause = 0.2f;
  /// Where a bullet leaves, in the weapon's rotated frame, and how hard it is pushed. The gun
  /// templates' generator (scripts/make_weapons.py) reads kMuzzle to end each gun's collider
  /// short of it.
  static constexpr sb::Vec2 kMuzzle{0.55f, 0.05f};
  static constexpr float kShotForce = 1500;

  /// The bullet template (firing items only).
  sb::Ref<sb::Object> metak;
  /// The last aim angle in degrees.
  float rot_z = 0;
  /// The last unit direction from the weapon to its target.
  sb::Vec3 diff{};
  /// The shared clock: the firing interval and the melee rest.
  float timer = 0;
  /// In the rest after a melee hit.
  bool col = false;
  /// The stun gun's spark template.
  sb::Ref<sb::Object> strujaEffect;

  void update() override;
  void onCollisionEnter(const sb::Collision& c) override;

 private:
  bool held() const;
  bool neverFires() const;
  void aim();
  void fire();
  void playSound();
};
