#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
class RigidBody;
class SpriteRenderer;
}  // namespace sb

/// Holds a whole item still where it is: every body below the item's root turns kinematic, so
/// blasts, ropes and joints no longer move it, and its pictures take an icy tint. Pressing,
/// dragging (the bodies follow the pointer anchor and stay where they are let go), ropes and
/// deleting still work. Removing the component gives each body and picture back what it had.
class Frozen : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Frozen";

  static constexpr sb::Color kTint{0.55f, 0.85f, 1, 1};
  /// The snowflake object it puts on the item while frozen.
  static constexpr const char* kMarkName = "FrozenMark";

  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override { release(); }
  /// Gives the bodies and pictures back what they had; the component then holds nothing and
  /// is on its way out.
  void release();
  bool released() const { return released_; }
  /// What a held body was before the freeze (kinematic or not); false for a body not held.
  /// A save records the item as it would be unfrozen, and freezes it again on loading.
  bool heldKinematic(const sb::RigidBody& body, bool& wasKinematic) const;
  /// The colour a tinted picture had before the freeze; false for a picture not tinted.
  bool heldColor(const sb::SpriteRenderer& sprite, sb::Color& color) const;

 private:
  struct HeldBody {
    sb::Ref<sb::RigidBody> body;
    bool wasKinematic = false;
  };
  struct TintedSprite {
    sb::Ref<sb::SpriteRenderer> sprite;
    sb::Color color;
  };
  bool dragged() const;
  std::vector<HeldBody> bodies_;
  std::vector<TintedSprite> sprites_;
  sb::Ref<sb::Object> mark_;
  bool released_ = false;
  bool following_ = false;
  sb::Vec2 lastAnchor_;
};

namespace sandbox {

/// The item a part belongs to: the root of its tree.
sb::Object& itemRoot(sb::Object& part);
bool isFrozen(const sb::Object& item);
/// Freezes or unfreezes the item that part belongs to; returns whether it is frozen now.
bool toggleFreeze(sb::Object& part);

}  // namespace sandbox
