#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {
template <class T> class Fields;
}

/// Gives an on-screen rectangle a presence in the world: before each physics step it lays the
/// box collider of its object over the world area that the rectangle covers on screen, so
/// world colliders (the pointer's checker) can enter an on-screen zone as the view pans and zooms.
class ScreenRectCollider : public sb::Component {
 public:
  static constexpr const char* kTypeName = "ScreenRectCollider";
  void fixedUpdate() override;

 private:
  sb::Vec2 lastCentre_{1e9f, 1e9f};
  sb::Vec2 lastSize_{};
};
