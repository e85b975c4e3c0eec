/*
 * Each shape is mapped into the body's frame and appended to the caller's list as convex pieces.
 * buildPieces checks the inputs, lets buildUnchecked make the pieces, then checks the results and
 * takes them back if one lies too far out. A polygon is welded, tested for crossings, area and
 * convexity in that order, and ends up as one hull or as ear-clipped triangles. Polygon pieces all
 * pass through convexHull, which settles their winding and refuses slivers.
 */
#include "platform/physics/detail/Shapes.h"

#include <algorithm>
#include <cmath>

namespace sb::physics {
namespace {

// Smaller than this (twice the area) is a sliver Box2D cannot take.
constexpr float kMinArea2 = 2e-6f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Positive when the path o, a, b turns left: (0,0), (1,0), (1,1) gives 1. The hull, ear and
// crossing tests all rest on this sign.
float cross(Vec2 o, Vec2 a, Vec2 b) { return cross(a - o, b - o); }

// Going through convexHull makes the winding counter-clockwise even when a mirroring map has
// reversed the points. A refused polygon leaves out untouched.
bool addPolygon(std::vector<Vec2> pts, std::vector<Piece>& out) {
  std::vector<Vec2> hull = convexHull(std::move(pts));
  if (hull.empty()) return false;
  Piece p;
  p.points = std::move(hull);
  out.push_back(std::move(p));
  return true;
}

void addCircle(Vec2 center, float radius, std::vector<Piece>& out) {
  Piece p;
  p.circle = true;
  p.center = center;
  p.radius = radius;
  out.push_back(std::move(p));
}

// Accepts either winding, since turns need only agree with each other; nearly straight corners
// have no say. A star outline can turn one way throughout, so selfIntersects has to run first.
bool isConvex(const std::vector<Vec2>& poly) {
  const std::size_t n = poly.size();
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    float c = cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]);
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return true;
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise triangle; points on an edge count as inside so no ear swallows a vertex.
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Proper crossings between non-adjacent edges (touching at a shared end does not count).
bool selfIntersects(const std::vector<Vec2>& poly) {
  const std::size_t n = poly.size();
  auto crosses = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
  };
  // Starting j at i + 2 skips the edge that shares a corner with edge i. With four points only the
  // pairs 0-2 and 1-3 are compared.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (crosses(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) return true;
    }
  return false;
}

// A hull over the vertex limit is cut into triangles: 9 corners give up to 7 pieces.
bool addHullPieces(const std::vector<Vec2>& pts, std::vector<Piece>& out) {
  std::vector<Vec2> hull = convexHull(pts);
  if (hull.size() <= static_cast<std::size_t>(kMaxPieceVertices)) return !hull.empty() && addPolygon(hull, out);
  std::vector<std::vector<Vec2>> tris;
  triangulate(hull, tris);
  for (auto& t : tris) addPolygon(t, out);
  return !out.empty();
}

}  // namespace

float signedArea2(const std::vector<Vec2>& polygon) {
  float a = 0;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) a += cross(polygon[i], polygon[(i + 1) % n]);
  return a;
}

std::vector<Vec2> convexHull(std::vector<Vec2> points) {
  std::vector<Vec2> welded;
  for (Vec2 p : points) {
    bool dup = false;
    // Compares with kept points only, so a chain of close points does not collapse into one: of x
    // = 0, 0.002 and 0.004 the middle one goes and the last stays.
    for (Vec2 q : welded) dup = dup || distance(p, q) < kWeldDistance;
    if (!dup) welded.push_back(p);
  }
  if (welded.size() < 3) return {};
  std::sort(welded.begin(), welded.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Andrew's monotone chain; collinear points are dropped.
  std::vector<Vec2> hull(2 * welded.size());
  std::size_t k = 0;
  for (Vec2 p : welded) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The rightmost point already ends the lower chain, so the walk back starts one before it. The
  // bound lower keeps the pops from eating into that finished chain.
  for (std::size_t i = welded.size() - 1, lower = k + 1; i-- > 0;) {
    Vec2 p = welded[i];
    while (k >= lower && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The walk back ends on the starting point, which is stored twice by now. Points on one line
  // leave just two entries here and fail the next test.
  hull.resize(k - 1);
  if (hull.size() < 3 || signedArea2(hull) < kMinArea2) return {};
  return hull;
}

bool triangulate(const std::vector<Vec2>& polygon, std::vector<std::vector<Vec2>>& triangles) {
  std::vector<Vec2> v = polygon;
  // The turn and inTriangle tests below assume counter-clockwise order.
  if (signedArea2(v) < 0) std::reverse(v.begin(), v.end());
  // Each round removes one vertex or gives up, so the loop ends.
  while (v.size() > 3) {
    const std::size_t n = v.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      Vec2 a = v[(i + n - 1) % n], b = v[i], c = v[(i + 1) % n];
      float turn = cross(a, b, c);
      if (std::fabs(turn) < 1e-9f) {  // a straight run: drop the middle point, no triangle
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        break;
      }
      if (turn < 0) continue;  // reflex corner
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        // A repeated vertex at a corner's position would count as inside, because edges do, and
        // block a valid ear.
        if (v[j] == a || v[j] == b || v[j] == c) continue;
        empty = !inTriangle(v[j], a, b, c);
      }
      if (!empty) continue;
      triangles.push_back({a, b, c});
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  if (v.size() == 3 && signedArea2(v) > 0) triangles.push_back(v);
  return true;
}

namespace {

bool sane(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxExtent; }
bool sane(Vec2 v) { return sane(v.x) && sane(v.y); }

// problem may also be filled on success, when a hull stands in for the outline; shapePieces logs
// any text it finds there.
bool buildUnchecked(const ShapeDesc& shape, const Affine2& m, std::vector<Piece>& out, std::string& problem) {
  // Lengths carry no sign, so a mirrored object still gets positive radii.
  const float sx = m.ex.length(), sy = m.ey.length();
  switch (shape.kind) {
    case ShapeKind::Box: {
      Vec2 h = shape.size * 0.5f, o = shape.offset;
      if (!addPolygon({m.apply(o + Vec2{-h.x, -h.y}), m.apply(o + Vec2{h.x, -h.y}), m.apply(o + Vec2{h.x, h.y}),
                       m.apply(o + Vec2{-h.x, h.y})},
                      out)) {
        problem = "box size spans no area";
        return false;
      }
      return true;
    }
    case ShapeKind::Circle: {
      // A circle stays round under uneven scale and takes the larger one: radius 0.5 at scale 2 by
      // 3 becomes 1.5.
      float r = shape.radius * std::max(sx, sy);
      if (!(r > 0)) {
        problem = "circle radius is not positive";
        return false;
      }
      addCircle(m.apply(shape.offset), r, out);
      return true;
    }
    case ShapeKind::Capsule: {
      if (!(sx > 0 && sy > 0) || !(shape.size.x > 0 && shape.size.y > 0)) {
        problem = "capsule size spans no area";
        return false;
      }
      // Work in scaled units along the capsule's axis, then map the ends back through m.
      const bool hor = shape.horizontal;
      const float across = hor ? shape.size.y * sy : shape.size.x * sx;
      const float along = hor ? shape.size.x * sx : shape.size.y * sy;
      const float r = across * 0.5f;
      // An upright capsule of size 1 by 3 at scale 1 by 2 has across 1, along 6, r 0.5 and half
      // 2.5. One no longer than it is thick gets 0 and becomes a plain circle.
      const float half = std::max(0.0f, along * 0.5f - r);
      const Vec2 o = shape.offset;
      if (half < kWeldDistance) {
        addCircle(m.apply(o), r, out);
        return true;
      }
      // Divided by the scale because m.apply multiplies it in again: a half of 2.5 at scale 2 is
      // 1.25 here. The check for positive sx and sy above keeps this from dividing by zero.
      Vec2 axis = hor ? Vec2{half / sx, 0} : Vec2{0, half / sy};
      Vec2 side = hor ? Vec2{0, r / sy} : Vec2{r / sx, 0};
      addPolygon({m.apply(o - axis - side), m.apply(o - axis + side), m.apply(o + axis + side), m.apply(o + axis - side)},
                 out);
      addCircle(m.apply(o + axis), r, out);
      addCircle(m.apply(o - axis), r, out);
      return true;
    }
    case ShapeKind::Polygon: {
      if (!shape.points || shape.points->size() < 3) {
        problem = "polygon needs at least 3 points";
        return false;
      }
      std::vector<Vec2> pts;
      for (Vec2 p : *shape.points) {
        Vec2 q = m.apply(p + shape.offset);
        // Welding happens after mapping, as the distance that counts is the one in the body's
        // frame.
        if (pts.empty() || distance(pts.back(), q) >= kWeldDistance) pts.push_back(q);
      }
      while (pts.size() > 1 && distance(pts.front(), pts.back()) < kWeldDistance) pts.pop_back();
      // Comes before the area test because the lobes of a crossing outline can cancel out: (0,0),
      // (1,1), (1,0), (0,1) has a signed area of 0 yet a solid hull.
      if (pts.size() >= 3 && selfIntersects(pts)) {
        // A crossing outline: keep something solid of the right extent rather than nothing.
        problem = "polygon outline crosses itself; using its convex hull";
        return addHullPieces(pts, out);
      }
      if (pts.size() < 3 || std::fabs(signedArea2(pts)) < kMinArea2) {
        problem = "polygon spans no area";
        return false;
      }
      if (isConvex(pts) && pts.size() <= static_cast<std::size_t>(kMaxPieceVertices)) {
        if (!addPolygon(pts, out)) {
          problem = "polygon spans no area";
          return false;
        }
        return true;
      }
      std::vector<std::vector<Vec2>> tris;
      if (!triangulate(pts, tris)) {
        problem = "polygon outline could not be split; using its convex hull";
        // The triangles clipped before the failure are still in tris, so none of them mix with the
        // hull.
        return addHullPieces(pts, out);
      }
      // Slivers among the triangles are dropped here without a message, and the rest are kept.
      for (auto& t : tris) addPolygon(t, out);
      if (out.empty()) {
        problem = "polygon spans no area";
        return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

bool buildPieces(const ShapeDesc& shape, const Affine2& m, std::vector<Piece>& out, std::string& problem) {
  // Box2D asserts on (or silently turns to NaN with) infinite, NaN or absurdly large geometry,
  // even in release builds, so nothing of the kind may reach it: a huge scale, size or radius
  // from content or game code leaves the collider without presence and says so.
  const std::string tooLarge = "shape is not finite or reaches beyond " +
                               std::to_string(static_cast<int>(kMaxExtent)) +
                               " units (check its size, radius, points and its object's scale and position); "
                               "it has no presence";
  bool inputsSane = sane(m.origin) && sane(m.ex) && sane(m.ey) && sane(shape.size) && sane(shape.offset) &&
                    sane(shape.radius);
  if (shape.kind == ShapeKind::Polygon && shape.points)
    for (Vec2 p : *shape.points) inputsSane = inputsSane && sane(p);
  if (!inputsSane) {
    problem = tooLarge;
    return false;
  }
  // The list may already hold other pieces; only those added from here on are checked or removed.
  const std::size_t before = out.size();
  const bool ok = buildUnchecked(shape, m, out, problem);
  // Sane inputs can still multiply out of range: a box of size 1000 at scale 1000 reaches 500,000
  // from its centre.
  for (std::size_t i = before; i < out.size(); ++i) {
    const Piece& p = out[i];
    bool fine = !p.circle || (sane(p.center) && sane(p.radius));
    for (Vec2 q : p.points) fine = fine && sane(q);
    if (!fine) {
      // One bad piece removes the whole shape, so no partial collider is left.
      out.resize(before);
      problem = tooLarge;
      return false;
    }
  }
  return ok;
}

}  // namespace sb::physics
