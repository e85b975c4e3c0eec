#pragma once
#include "platform/core/Ref.h"

namespace sb {

class Object;

/// Which object the pointer is on, and the enter/over/exit calls that follow from it. The
/// hooks go to the object's components that override a pointer hook and are active and
/// enabled at the moment of the call (an object switched off gets no exit; it gets a fresh
/// enter when it is back under the pointer). Used for world colliders and for UI controls.
class PointerHover {
 public:
  /// Moves the hover to target (nullptr for none): exit on the old one, enter on the new one,
  /// then over on whichever is current (so over also runs in the enter frame).
  void update(Object* target);
  /// The object the pointer is on, or nullptr (also once it was destroyed).
  Object* current() const { return current_.get(); }

 private:
  Ref<Object> current_;
};

}  // namespace sb
