#include "platform/ui/UiImage.h"

#include "platform/core/Fields.h"

namespace sb {

void UiImage::reflect(Fields<UiImage>& f) {
  f.add("sprite", &UiImage::sprite).add("tint", &UiImage::tint).add("raycastTarget", &UiImage::raycastTarget)
      .add("preserveAspect", &UiImage::preserveAspect);
}

}  // namespace sb
