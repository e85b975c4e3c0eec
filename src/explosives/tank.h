#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
template <class T> class Fields;
}  // namespace sb

/// A heavy item (the safe): knocks dead any standing ragdoll it hits at speed, and every third
/// press of it drops one to three coins.
class tank : public sb::Component {
 public:
  static constexpr const char* kTypeName = "tank";
  static void reflect(sb::Fields<tank>& f);

  static constexpr int kPressesPerDrop = 3;
  /// Faster than this, up or down or sideways, the item hurts what it hits.
  static constexpr float kLethalVertical = 4;
  static constexpr float kLethalHorizontal = 6;
  /// The largest sideways and upward push a dropped coin gets.
  static constexpr float kCoinScatter = 50;

  /// Presses counted since the last drop.
  int clicks = 0;
  /// The coin template (its copies have a rigid body).
  sb::Ref<sb::Object> coinCopy;

  /// Counts one press of the item.
  void increaseClick();
  void onCollisionEnter(const sb::Collision& c) override;
};
