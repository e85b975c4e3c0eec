#pragma once
#include "platform/core/Component.h"

namespace sb {
class Collider;
}

/// The delete zone: swells while the pointer is on it, and deletes the dragged item when the
/// pointer's checker collider enters its trigger area during a drag.
class bin : public sb::Component {
 public:
  static constexpr const char* kTypeName = "bin";

  void onPointerEnter() override { grow(0.15f); }
  void onPointerExit() override { grow(-0.15f); }
  void onTriggerEnter(sb::Collider& other) override;

 private:
  void grow(float by);
};
