#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

template <class T> class Fields;

/// Text drawn inside its object's rectangle. By default it takes no pointer, so a label on a
/// button leaves the tap to the button's image.
class Label : public Component {
 public:
  enum class Alignment : int {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
  };

  static constexpr const char* kTypeName = "Label";
  /// The content-settable fields.
  static void reflect(Fields<Label>& f);

  std::string text;
  /// Letter height in canvas units (the renderer scales it with the canvas).
  float fontSize = 32;
  Color color{0, 0, 0, 1};
  Alignment alignment = Alignment::MiddleCenter;
  /// Letters smaller than fontSize where the text would run past the rectangle's sides (a
  /// long name on a small tile); otherwise it may spill over.
  bool shrinkToFit = false;
  bool raycastTarget = false;
};

}  // namespace sb
