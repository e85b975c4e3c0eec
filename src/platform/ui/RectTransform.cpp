#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"

namespace sb {

void RectTransform::reflect(Fields<RectTransform>& f) {
  f.add("anchorMin", &RectTransform::anchorMin)
      .add("anchorMax", &RectTransform::anchorMax)
      .add("pivot", &RectTransform::pivot)
      .add("anchoredPosition", &RectTransform::anchoredPosition)
      .add("sizeDelta", &RectTransform::sizeDelta)
      .add("scale", &RectTransform::scale);
}

Rect RectTransform::place(const Rect& parent, Vec2 units) const {
  // x runs right on screen and in canvas units alike; canvas y runs up while the screen's runs
  // down, so on y the anchors count from the parent's bottom edge and positions are negated.
  const float left = parent.x + anchorMin.x * parent.w;
  const float right = parent.x + anchorMax.x * parent.w;
  const float bottom = parent.y + parent.h * (1 - anchorMin.y);
  const float top = parent.y + parent.h * (1 - anchorMax.y);

  const float pivotX = left + (right - left) * pivot.x + anchoredPosition.x * units.x;
  const float pivotY = bottom - (bottom - top) * pivot.y - anchoredPosition.y * units.y;
  // A negative scale sizes like a positive one; the UI system turns the picture over.
  const float w = std::max(0.0f, (right - left) + sizeDelta.x * units.x) * std::fabs(scale.x);
  const float h = std::max(0.0f, (bottom - top) + sizeDelta.y * units.y) * std::fabs(scale.y);
  return Rect{pivotX - w * pivot.x, pivotY - h * (1 - pivot.y), w, h};
}

Vec2 RectTransform::childUnits(Vec2 units) const {
  return {units.x * std::fabs(scale.x), units.y * std::fabs(scale.y)};
}

}  // namespace sb
