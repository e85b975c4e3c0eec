/*
 * Feeds shape descriptions and transforms to buildPieces and judges the pieces by area, winding
 * and vertex count. Each case fills a ShapeDesc and passes it with an Affine2; pieces and a
 * problem text come back through out parameters. Three outcomes are told apart: success without a
 * text, success with a text when the outline had to be replaced by its hull, and refusal, which
 * must leave a text and no pieces. Comparing total area lets the tests accept whatever way an
 * outline is cut up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/detail/Shapes.h"

namespace sb::physics {
namespace {

// Polygon areas are signed, signedArea2 being twice the area, so a clockwise piece would lower the
// sum instead of passing unnoticed.
float totalArea(const std::vector<Piece>& pieces) {
  float a = 0;
  for (const Piece& p : pieces) a += p.circle ? 3.14159265f * p.radius * p.radius : signedArea2(p.points) / 2;
  return a;
}

std::vector<Vec2> reversed(std::vector<Vec2> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

// Corners lie on the unit circle in counter-clockwise order, so the area is sides / 2 * sin(2 * pi
// / sides), the formula the expected values in the case table use: about 3.06 for 16 sides.
std::vector<Vec2> regularPolygon(int sides) {
  std::vector<Vec2> v;
  for (int i = 0; i < sides; ++i) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(sides);
    v.push_back({std::cos(a), std::sin(a)});
  }
  return v;
}

// Sends x to -x, which reverses the winding of whatever outline it is applied to.
Affine2 mirrorX() {
  Affine2 m;
  m.ex = {-1, 0};
  return m;
}

TEST(Shapes, PolygonsBecomeCounterClockwisePiecesBox2DTakesWithTheSameArea) {
  // An L shape: a 2 x 2 square less its 1 x 1 upper right corner, hence 3. The inner corner at (1,
  // 1) makes it concave, so one convex piece cannot cover it.
  const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // area 3
  const struct {
    const char* what;
    std::vector<Vec2> points;
    Affine2 map;
    float area;
    // A lower bound only, so a different but valid way of splitting still passes.
    std::size_t minPieces;
    bool warns;  // kept, with a reason given
  } cases[] = {
      {"concave outline", ell, {}, 3, 2, false},
      {"concave outline, clockwise", reversed(ell), {}, 3, 2, false},
      {"concave outline, mirrored", ell, mirrorX(), 3, 2, false},
      {"16-sided convex outline is split", regularPolygon(16), {}, 8 * std::sin(2 * 3.14159265f / 16), 2, false},
      {"8-sided convex outline is one piece", regularPolygon(8), {}, 4 * std::sin(2 * 3.14159265f / 8), 1, false},
      {"near-duplicate points are welded", {{0, 0}, {1, 0}, {1, 0.0001f}, {1, 1}, {0, 1}}, {}, 1, 1, false},
      {"self-crossing outline falls back to its hull", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, {}, 1, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeDesc d;
    d.kind = ShapeKind::Polygon;
    // The description holds a pointer, so the points must outlive the buildPieces call; here the
    // case table owns them.
    d.points = &c.points;
    std::vector<Piece> out;
    std::string problem;
    ASSERT_TRUE(buildPieces(d, c.map, out, problem));
    // A text beside a successful result is a warning. The self-crossing outline is the one case
    // expecting it: its hull is the unit square, area 1.
    EXPECT_EQ(problem.empty(), !c.warns) << problem;
    EXPECT_NEAR(totalArea(out), c.area, 1e-4);
    EXPECT_GE(out.size(), c.minPieces);
    for (const Piece& p : out) {
      // Checked piece by piece, because a sum could hide one wrongly wound piece.
      EXPECT_GT(signedArea2(p.points), 0);
      EXPECT_GE(p.points.size(), 3u);
      EXPECT_LE(p.points.size(), static_cast<std::size_t>(kMaxPieceVertices));
    }
  }
}

TEST(Shapes, MirroringKeepsPiecesCounterClockwise) {
  ShapeDesc d;  // unit box
  std::vector<Piece> out;
  std::string problem;
  ASSERT_TRUE(buildPieces(d, mirrorX(), out, problem));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_GT(signedArea2(out[0].points), 0);
  EXPECT_NEAR(totalArea(out), 1, 1e-6);
}

TEST(Shapes, DegenerateShapesAreRefusedWithAReason) {
  const std::vector<Vec2> line{{0, 0}, {1, 1}, {2, 2}};
  const std::vector<Vec2> two{{0, 0}, {1, 0}};
  Affine2 squash;
  // With a zero y axis all points land on one line, so even a 1 x 1 box loses its area.
  squash.ey = {0, 0};
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  Affine2 infScale, hugeScale, nanOrigin, nearBound;
  infScale.ex = {inf, 0};
  infScale.ey = {0, inf};
  hugeScale.ex = {1e30f, 0};
  hugeScale.ey = {0, 1e30f};
  nanOrigin.origin = {nan, 0};
  // This scale is at the limit itself; the 4 x 4 box it is paired with would span 4 * kMaxExtent.
  nearBound.ex = {kMaxExtent, 0};
  nearBound.ey = {0, kMaxExtent};
  const std::vector<Vec2> far{{0, 0}, {1e30f, 0}, {0, 1e30f}};
  const std::vector<Vec2> withNan{{0, 0}, {1, 0}, {nan, 1}};
  const struct {
    const char* what;
    ShapeKind kind;
    Vec2 size;
    float radius;
    const std::vector<Vec2>* points;
    Affine2 map;
  } cases[] = {
      {"flat box", ShapeKind::Box, {1, 0}, 0.5f, nullptr, {}},
      {"squashed box", ShapeKind::Box, {1, 1}, 0.5f, nullptr, squash},
      {"zero circle", ShapeKind::Circle, {1, 1}, 0, nullptr, {}},
      {"flat capsule", ShapeKind::Capsule, {0, 2}, 0.5f, nullptr, {}},
      {"collinear polygon", ShapeKind::Polygon, {1, 1}, 0.5f, &line, {}},
      {"two-point polygon", ShapeKind::Polygon, {1, 1}, 0.5f, &two, {}},
      {"polygon without points", ShapeKind::Polygon, {1, 1}, 0.5f, nullptr, {}},
      // Nothing infinite, NaN or absurdly large may reach Box2D, which asserts on it.
      {"infinite scale", ShapeKind::Box, {1, 1}, 0.5f, nullptr, infScale},
      {"huge scale", ShapeKind::Box, {1, 1}, 0.5f, nullptr, hugeScale},
      {"NaN position", ShapeKind::Circle, {1, 1}, 0.5f, nullptr, nanOrigin},
      {"infinite box size", ShapeKind::Box, {inf, 1}, 0.5f, nullptr, {}},
      {"NaN box size", ShapeKind::Box, {nan, nan}, 0.5f, nullptr, {}},
      {"huge radius", ShapeKind::Circle, {1, 1}, 1e30f, nullptr, {}},
      {"NaN radius", ShapeKind::Circle, {1, 1}, nan, nullptr, {}},
      {"huge capsule", ShapeKind::Capsule, {1, 1e30f}, 0.5f, nullptr, {}},
      {"huge polygon", ShapeKind::Polygon, {1, 1}, 0.5f, &far, {}},
      {"NaN polygon point", ShapeKind::Polygon, {1, 1}, 0.5f, &withNan, {}},
      {"scale far enough to carry a small shape past the bound", ShapeKind::Box, {4, 4}, 0.5f, nullptr, nearBound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeDesc d;
    d.kind = c.kind;
    d.size = c.size;
    d.radius = c.radius;
    d.points = c.points;
    std::vector<Piece> out;
    std::string problem;
    EXPECT_FALSE(buildPieces(d, c.map, out, problem));
    EXPECT_FALSE(problem.empty());
    // A refusal must not leave half-built pieces behind for the caller to use.
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
}  // namespace sb::physics
