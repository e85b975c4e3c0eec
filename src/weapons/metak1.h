#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// A bullet: pushed once by whatever fired it, it hurts the first ragdoll part it touches by
/// the damage its shooter's name stands for, bleeds it, then tumbles on harmlessly until it
/// is removed 1.5 s after the shot.
class metak1 : public sb::Component {
 public:
  static constexpr const char* kTypeName = "metak1";
  static void reflect(sb::Fields<metak1>& f);

  /// How long a bullet lives, in game seconds.
  static constexpr float kLifetime = 1.5f;

  /// Seconds since the shot.
  float timer = 0;
  /// Has hit a ragdoll part; later contacts do nothing.
  bool contact = false;
  /// What fired it (a firearm or a tank); set by the shooter right after the spawn.
  sb::Ref<sb::Object> father;

  void update() override;
  void onCollisionEnter(const sb::Collision& c) override;

  /// Turns the bullet about the view axis through a world point by angle degrees (position
  /// and orientation together).
  void RotateAround(sb::Vec2 point, float angle);
};
