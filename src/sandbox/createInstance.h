#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
template <class T> class Fields;
}  // namespace sb

/// An inventory slot: a tap spawns one copy of its item near the top middle of the view.
class createInstance : public sb::Component {
 public:
  static constexpr const char* kTypeName = "createInstance";
  static void reflect(sb::Fields<createInstance>& f);

  sb::Ref<sb::Object> realItem;
  sb::AudioClip swish;

  /// Bound to the slot's button.
  void OnClickCreate();
};
