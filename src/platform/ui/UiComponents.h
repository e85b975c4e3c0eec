#pragma once

namespace sb {

/// Adds Canvas, RectTransform, UiImage, Label and Button to the content type registry.
void registerUiComponents();

}  // namespace sb
