#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
template <class T> class Fields;
}  // namespace sb

/// Keeps this object's body on another object's position with a physics move each step. The
/// pointer's checker collider rides along with the pointer anchor this way: it needs a body of
/// its own, simulated, so that on-screen trigger zones notice it entering.
class FollowBody : public sb::Component {
 public:
  static constexpr const char* kTypeName = "FollowBody";
  static void reflect(sb::Fields<FollowBody>& f);

  sb::Ref<sb::Object> target;

  void fixedUpdate() override;
};
