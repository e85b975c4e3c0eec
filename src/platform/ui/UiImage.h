#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

template <class T> class Fields;

/// A picture filling its object's rectangle, tinted. Disabling the component hides it (and it
/// then takes no pointer). With raycastTarget it takes the pointer over its rectangle, which
/// is what makes buttons pressable and keeps presses on panels away from the world.
class UiImage : public Component {
 public:
  static constexpr const char* kTypeName = "UiImage";
  /// The content-settable fields.
  static void reflect(Fields<UiImage>& f);

  Sprite sprite;
  Color tint{1, 1, 1, 1};
  bool raycastTarget = true;
  /// Fits the picture inside the rectangle with its own width to height, centred, instead of
  /// stretching it to the rectangle (item icons of every shape on square slots).
  bool preserveAspect = false;
};

}  // namespace sb
