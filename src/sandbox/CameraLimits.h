#pragma once
// Where the sandbox's camera may go, in one place for everything that moves or zooms it (the
// scene controller's pan and zoom, the zoom buttons, the desktop wheel and arrow keys) and for
// the pointer anchor, whose box is its own but is best read beside the camera's.
#include <algorithm>

#include "platform/core/Math.h"

namespace sandbox {

/// An axis-aligned box of world points.
struct WorldBox {
  float minX, maxX, minY, maxY;
  constexpr sb::Vec2 clamp(sb::Vec2 p) const { return {std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY)}; }
};

/// The camera's position stays inside this box while panning.
inline constexpr WorldBox kCameraPan{-25.0f, 25.0f, -5.72f, 17.72f};
/// The pointer anchor's box: a little wider than the pan box on the left and at the top, a
/// little higher at the bottom.
inline constexpr WorldBox kAnchorBox{-25.18f, 25.0f, -5.7f, 17.76f};
/// The camera looks along the depth axis from here.
inline constexpr float kCameraDepth = -10.0f;

/// The camera's half-height stays between these (a zoom step may overshoot them by one step).
inline constexpr float kMinHalfHeight = 3.0f;
inline constexpr float kMaxHalfHeight = 10.0f;
/// A zoom button aims the half-height this far from where it is...
inline constexpr float kZoomButtonChange = 1.3f;
/// ...and the zoom moves towards it by this much each frame.
inline constexpr float kZoomStepPerFrame = 0.075f;

}  // namespace sandbox
