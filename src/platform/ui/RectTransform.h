#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace sb {

template <class T> class Fields;

/// A rectangle placed inside its parent's rectangle (a UI object's object transform is not
/// used). Anchors are fractions of the parent, measured from its bottom-left corner with y up:
/// (0, 0) is the bottom-left corner, (1, 1) the top-right. Equal anchorMin and anchorMax pin
/// a point of the parent and sizeDelta is then the size; different anchors stretch with the
/// parent and sizeDelta is added to the stretched size. The pivot (a fraction of this rect)
/// sits at the anchors' reference point plus anchoredPosition. Scale grows the rect and
/// everything below it about the pivot. Lengths are canvas units (y up).
class RectTransform : public Component {
 public:
  static constexpr const char* kTypeName = "RectTransform";
  /// The content-settable fields.
  static void reflect(Fields<RectTransform>& f);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 scale{1, 1};

  /// This rect in screen pixels inside a parent's screen rect, where one canvas unit is
  /// unitsToPixels pixels along x and y (the canvas factor times the scales above).
  Rect place(const Rect& parent, Vec2 unitsToPixels) const;
  /// Pixels per canvas unit for the children of this rect (scale applied).
  Vec2 childUnits(Vec2 unitsToPixels) const;

  /// Where the UI system laid this rect out last, in screen pixels.
  const Rect& screenRect() const { return screenRect_; }

 private:
  friend class UiSystem;
  Rect screenRect_;
};

}  // namespace sb
