#include "platform/ui/Label.h"

#include "platform/core/Fields.h"

namespace sb {

void Label::reflect(Fields<Label>& f) {
  f.add("text", &Label::text)
      .add("fontSize", &Label::fontSize)
      .add("color", &Label::color)
      .addEnum("alignment", &Label::alignment,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                "LowerLeft", "LowerCenter", "LowerRight"})
      .add("raycastTarget", &Label::raycastTarget)
      .add("shrinkToFit", &Label::shrinkToFit);
}

}  // namespace sb
