#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

/// The pointer anchor: each frame its kinematic body moves (a physics move, so what hangs on
/// its hinge is pulled along) to the pointer's world point, kept inside the world's box.
class MouseHinge : public sb::Component {
 public:
  static constexpr const char* kTypeName = "MouseHinge";
  void update() override;

 private:
  sb::Vec2 mousePos;
};
