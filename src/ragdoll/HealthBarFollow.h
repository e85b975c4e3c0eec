#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
class RigidBody;
template <class T> class Fields;
}  // namespace sb

/// Keeps a ragdoll's health bar over one of its parts. The bar is a child of the ragdoll's
/// root, which stays where the ragdoll was spawned while the parts move, so it is placed each
/// frame: upright, at the target's position plus an offset.
class HealthBarFollow : public sb::Component {
 public:
  static constexpr const char* kTypeName = "HealthBarFollow";
  static void reflect(sb::Fields<HealthBarFollow>& f);

  /// The part the bar hangs over (the head).
  sb::Ref<sb::Object> target;
  /// World offset from the target.
  sb::Vec2 offset{0, 0.45f};

  void start() override;
  void update() override;

 private:
  bool placed_ = false;
  sb::Vec2 placedAt_;  // where the bar was put last
  sb::Vec2 placedOffset_;
  sb::Ref<sb::Object> followed_;         // the target the body below belongs to
  sb::Ref<sb::RigidBody> followedBody_;  // its body, if it has one
  bool restSeen_ = false;                // the last look found that body asleep
};
