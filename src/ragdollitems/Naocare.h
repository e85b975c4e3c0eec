#pragma once
#include "platform/core/Component.h"

namespace sb {
struct Collision;
}  // namespace sb

/// A wearable: glasses, a gas mask, three helmets, a medal or a pair of boots, told apart by
/// its own object name. Held against a ragdoll (standing or dead) whose slot for it is free, it
/// shows the clothing hidden inside the ragdoll, takes the slot, ends the drag and is used up.
/// A taken slot leaves it in the player's hand.
class Naocare : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Naocare";

  void onCollisionEnter(const sb::Collision& c) override;

 private:
  // Used up, leaving at the end of the frame: a second part touched in the same physics step
  // must not count again.
  bool used_ = false;
};
