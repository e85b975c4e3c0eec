#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/Shapes.h"

namespace sb::physics {
namespace {

float totalArea(const std::vector<Piece>& pieces) {
  float a = 0;
  for (const Piece& p : pieces) a += p.circle ? 3.14159265f * p.radius * p.radius : signedArea2(p.points) / 2;
  return a;
}

std::vector<Vec2> reversed(std::vector<Vec2> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

std::vector<Vec2> regularPolygon(int sides) {
  std::vector<Vec2> v;
  for (int i = 0; i < sides; ++i) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(sides);
    v.push_back({std::cos(a), std::sin(a)});
  }
  return v;
}

Affine2 mirrorX() {
  Affine2 m;
  m.ex = {-1, 0};
  return m;
}

TEST(Shapes, PolygonsBecomeCounterClockwisePiecesBox2DTakesWithTheSameArea) {
  const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // area 3
  const struct {
    const char* what;
    std::vector<Vec2> points;
    Affine2 map;
    float area;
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
    d.points = &c.points;
    std::vector<Piece> out;
    std::string problem;
    ASSERT_TRUE(buildPieces(d, c.map, out, problem));
    EXPECT_EQ(problem.empty(), !c.warns) << problem;
    EXPECT_NEAR(totalArea(out), c.area, 1e-4);
    EXPECT_GE(out.size(), c.minPieces);
    for (const Piece& p : out) {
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
  squash.ey = {0, 0};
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
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
}  // namespace sb::physics
