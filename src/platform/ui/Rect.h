#pragma once
#include "platform/core/Math.h"

namespace sb {

/// A screen rectangle in pixels: x, y is the top-left corner (y grows downwards), w and h the
/// size. Edges on x and y belong to it, edges on x + w and y + h do not.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  /// True when p lies inside.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace sb
