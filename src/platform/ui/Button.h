#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {

template <class T> class Fields;

/// A pressable control. A click is a press that begins on the button and is released over
/// the same button (sliding off before release cancels it, as players expect). A click calls
/// the named handler (declared with `f.handler` in its class's reflect) on the first component
/// of the handler's class on the target object. The button needs a raycast-target image on its object or below it to
/// be hit.
class Button : public Component {
 public:
  static constexpr const char* kTypeName = "Button";
  /// The content-settable fields.
  static void reflect(Fields<Button>& f);

  /// The object whose component runs the handler.
  Ref<Object> target;
  /// The handler's registered name; empty for a button that calls nothing.
  std::string handler;
  /// A button that is not interactable still takes the pointer but never clicks.
  bool interactable = true;

  /// Looks the handler up; an unknown name or a missing target is logged and the button then
  /// does nothing.
  void awake() override;
  /// Runs the handler now (what a click does); false when nothing ran.
  bool click();
  /// True when awake found the handler.
  bool bound() const { return bound_; }

 private:
  bool bound_ = false;
  bool warnedTarget_ = false;
};

}  // namespace sb
