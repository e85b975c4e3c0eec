#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
template <class T> class Fields;
}  // namespace sb

/// Keeps this object on another object's position, set anew before each physics step. The
/// pointer's checker collider rides along with the pointer anchor this way. It jumps rather
/// than travels: a travelling checker would sweep through the delete zone on its way from a
/// control down to an item and delete the item just pressed.
class FollowBody : public sb::Component {
 public:
  static constexpr const char* kTypeName = "FollowBody";
  static void reflect(sb::Fields<FollowBody>& f);

  sb::Ref<sb::Object> target;

  void fixedUpdate() override;
};
