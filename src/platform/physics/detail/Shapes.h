#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

// Collider geometry before it meets Box2D: turns a collider's local shape into convex pieces in
// the frame of the body it hangs on. Kept free of Box2D so the awkward cases (mirroring,
// concave outlines, degenerate sizes) can be tested on their own.
namespace sb::physics {

/// Box2D's polygon vertex limit.
inline constexpr int kMaxPieceVertices = 8;
/// Points closer than this are one point to Box2D (half its linear slop).
inline constexpr float kWeldDistance = 0.0025f;

/// No shape point, centre or radius may lie further than this from the body's origin, nor may
/// the collider's own size, scale or position be larger: beyond it floats lose the precision
/// Box2D's welding needs, and infinities make it assert.
inline constexpr float kMaxExtent = 100'000.0f;

/// A 2D affine map: p -> origin + ex * p.x + ey * p.y.
struct Affine2 {
  Vec2 origin{};
  Vec2 ex{1, 0};
  Vec2 ey{0, 1};
  Vec2 apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
  float det() const { return ex.x * ey.y - ex.y * ey.x; }
};

/// One convex part of a collider: a circle, or a counter-clockwise polygon of 3..8 points.
struct Piece {
  bool circle = false;
  Vec2 center{};
  float radius = 0;
  std::vector<Vec2> points;
};

enum class ShapeKind : int { Box, Circle, Capsule, Polygon };

/// A collider's shape in its own object's space (before scale).
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec2 size{1, 1};
  Vec2 offset{};
  float radius = 0.5f;
  bool horizontal = false;  // capsule direction
  const std::vector<Vec2>* points = nullptr;
};

/// Builds the pieces of `shape` mapped through `toBody`. Returns false, with a reason, when the
/// shape is degenerate, not finite or too large (no piece is made then; the caller keeps the
/// collider without presence).
bool buildPieces(const ShapeDesc& shape, const Affine2& toBody, std::vector<Piece>& out, std::string& problem);

/// Convex hull (counter-clockwise) after welding near-duplicate points; empty when the points
/// span no area.
std::vector<Vec2> convexHull(std::vector<Vec2> points);

/// Splits a simple polygon (either winding) into counter-clockwise triangles by ear clipping.
/// Returns false when the outline is not simple enough to clip.
bool triangulate(const std::vector<Vec2>& polygon, std::vector<std::vector<Vec2>>& triangles);

/// Twice the signed area (positive for counter-clockwise).
float signedArea2(const std::vector<Vec2>& polygon);

}  // namespace sb::physics
