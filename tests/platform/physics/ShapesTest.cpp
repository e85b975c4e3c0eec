#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/detail/Shapes.h"

namespace sb::physics {
namespace {

float totalArea(const std::vector<Piece>& pieces) {
  float a = 0;
  for (const Piece& p : pieces) a += p.circle ? 3.14159265f * p.radius * p.radius : signedArea2(p.points) / 2;
  return a;
}

TEST(Shapes, ConcaveOutlineSplitsIntoCounterClockwisePiecesOfTheSameArea) {
  const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // area 3
  for (bool clockwise : {false, true}) {
    std::vector<Vec2> pts = ell;
    if (clockwise) std::reverse(pts.begin(), pts.end());
    ShapeDesc d;
    d.kind = ShapeKind::Polygon;
    d.points = &pts;
    std::vector<Piece> out;
    std::string problem;
    ASSERT_TRUE(buildPieces(d, {}, out, problem));
    EXPECT_TRUE(problem.empty());
    EXPECT_NEAR(totalArea(out), 3, 1e-5);
    for (const Piece& p : out) {
      EXPECT_GT(signedArea2(p.points), 0);
      EXPECT_LE(p.points.size(), static_cast<std::size_t>(kMaxPieceVertices));
    }
  }
}

TEST(Shapes, MirroringKeepsPiecesCounterClockwise) {
  ShapeDesc d;  // unit box
  Affine2 mirror;
  mirror.ex = {-1, 0};
  std::vector<Piece> out;
  std::string problem;
  ASSERT_TRUE(buildPieces(d, mirror, out, problem));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_GT(signedArea2(out[0].points), 0);
  EXPECT_NEAR(totalArea(out), 1, 1e-6);
}

TEST(Shapes, ManySidedConvexPolygonIsSplitForBox2D) {
  std::vector<Vec2> circle;
  for (int i = 0; i < 16; ++i) circle.push_back({std::cos(i * 0.3926991f), std::sin(i * 0.3926991f)});
  ShapeDesc d;
  d.kind = ShapeKind::Polygon;
  d.points = &circle;
  std::vector<Piece> out;
  std::string problem;
  ASSERT_TRUE(buildPieces(d, {}, out, problem));
  EXPECT_GT(out.size(), 1u);
  EXPECT_NEAR(totalArea(out), 8 * std::sin(0.3926991f), 1e-4);  // 16-gon area: n/2 sin(2 pi / n)
}

TEST(Shapes, DegenerateShapesAreRefusedWithAReason) {
  const std::vector<Vec2> line{{0, 0}, {1, 1}, {2, 2}};
  const std::vector<Vec2> two{{0, 0}, {1, 0}};
  ShapeDesc flatBox;
  flatBox.size = {1, 0};
  ShapeDesc zeroCircle;
  zeroCircle.kind = ShapeKind::Circle;
  zeroCircle.radius = 0;
  ShapeDesc collinear;
  collinear.kind = ShapeKind::Polygon;
  collinear.points = &line;
  ShapeDesc tooFew;
  tooFew.kind = ShapeKind::Polygon;
  tooFew.points = &two;
  Affine2 squash;
  squash.ey = {0, 0};
  ShapeDesc box;
  for (auto [desc, map] : {std::pair{flatBox, Affine2{}}, {zeroCircle, Affine2{}}, {collinear, Affine2{}},
                           {tooFew, Affine2{}}, {box, squash}}) {
    std::vector<Piece> out;
    std::string problem;
    EXPECT_FALSE(buildPieces(desc, map, out, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_TRUE(out.empty());
  }
}

TEST(Shapes, SelfCrossingOutlineFallsBackToItsHull) {
  const std::vector<Vec2> bowtie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  ShapeDesc d;
  d.kind = ShapeKind::Polygon;
  d.points = &bowtie;
  std::vector<Piece> out;
  std::string problem;
  EXPECT_TRUE(buildPieces(d, {}, out, problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_NEAR(totalArea(out), 1, 1e-5);
}

}  // namespace
}  // namespace sb::physics
