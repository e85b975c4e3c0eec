/*
 * Registers the UI component types in one call; Button resolves handler names by walking this same
 * registry in registration order.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace sb {

void registerUiComponents() {
  TypeRegistry::add<Canvas>();
  TypeRegistry::add<RectTransform>();
  TypeRegistry::add<UiImage>();
  TypeRegistry::add<Label>();
  TypeRegistry::add<Button>();
}

}  // namespace sb
