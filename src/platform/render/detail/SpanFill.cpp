#include "platform/render/detail/SpanFill.h"

#include <algorithm>
#include <cstdint>

namespace sb::detail {

namespace {

// SDL keeps screen positions as whole pixels doubled (so a pixel's middle is a whole number)
// and its edge sums in int. Past this, those sums could wrap in SDL and not here.
constexpr float kFarthest = 4096.0f;
// How many rows ahead the frame's pixels are fetched.
constexpr int kAhead = 2;

struct Pt {
  std::int64_t x, y;
};

// (b - a) x (c - a)
std::int64_t cross(const Pt& a, const Pt& b, const Pt& c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Whether the edge a -> b is a top or left edge: pixels right on it belong to this triangle and
// not to its neighbour, so two triangles sharing an edge cover each pixel once.
bool topLeft(const Pt& a, const Pt& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t floorDiv(std::int64_t n, std::int64_t d) {  // d > 0
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// n / d (d > 0) rounded down, kept as whole part and remainder while n moves by a fixed
// step, so walking a span or going down a row never divides.
struct Stepper {
  std::int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
  void start(std::int64_t n, std::int64_t step, std::int64_t divisor) {
    d = divisor;
    q = floorDiv(n, d);
    r = n - q * d;
    dq = floorDiv(step, d);
    dr = step - dq * d;
  }
  void next() {  // without a branch: the carry is as often taken as not
    r += dr;
    const std::int64_t carry = r >= d;
    q += dq + carry;
    r -= d & -carry;
  }
  void back() {
    q -= dq;
    r -= dr;
    if (r < 0) {
      r += d;
      --q;
    }
  }
  /// Moves by another step (`s`, set up against the same divisor), whole part and remainder.
  void add(const Stepper& s) {
    q += s.dq;
    r += s.dr;
    if (r >= d) {
      r -= d;
      ++q;
    }
  }
};

// Keeps the border between pixels a triangle covers as SDL's filler draws it: the edge
// function of each side at the first pixel of the box, and its change per pixel across and down.
struct Edge {
  std::int64_t row, across, down, bias;
};

// Where along each row of the box (x from 0 to width - 1) one edge keeps pixels inside, row
// after row: value + x * across >= 0 (value = edge function + bias at x = 0), so x at least
// ceil(-value / across) for a left edge, at most floor(value / -across) for a right one.
struct Bound {
  enum Kind { kLeft, kRight, kLevel } kind = kLevel;
  Stepper at;                 // the bound itself, down the rows
  std::int64_t value = 0, down = 0;  // kLevel: the edge function, all or none of a row

  void start(const Edge& e) {
    const std::int64_t v = e.row + e.bias;
    if (e.across > 0) {
      kind = kLeft;
      at.start(-v + e.across - 1, -e.down, e.across);  // ceil(a / b) = floor((a + b - 1) / b)
    } else if (e.across < 0) {
      kind = kRight;
      at.start(v, e.down, -e.across);
    } else {
      kind = kLevel;
      value = v;
      down = e.down;
    }
  }
  void narrow(std::int64_t& lo, std::int64_t& hi) const {
    if (kind == kLeft) lo = std::max(lo, at.q);
    else if (kind == kRight) hi = std::min(hi, at.q);
    else if (value < 0) hi = lo - 1;
  }
  void nextRow() {
    if (kind == kLevel) value += down;
    else at.next();
  }
};

inline Uint32 div255(Uint32 v) { return v / 255; }

// One span of pixels from texels stepped by u (across) and t (down). SDL's blend of a texel
// over a pixel, with the tint first: colour and alpha times the tint, colour times alpha, then
// added to the pixel times (255 - alpha), each product rounded down. Done for every texel, as
// clear and solid ones land as SDL puts them too (a tint of 255 and an alpha of 0 or 255 change
// nothing or everything exactly), so the loop has no branch on what it reads.
template <bool kBlend, bool kTint, bool kSwap>
void fillSpan(Uint32* out, int count, Stepper u, Stepper t, const SpanPicture& source, SDL_Color k) {
  const Uint32 mr = k.r, mg = k.g, mb = k.b, ma = k.a;
  for (int i = 0; i < count; ++i, ++out, u.next(), t.next()) {
    Uint32 p = reinterpret_cast<const Uint32*>(source.pixels + t.q * source.pitch)[u.q];
    if (kSwap) p = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    if (!kBlend && !kTint) {
      *out = p;
      continue;
    }
    Uint32 sa = p >> 24, sr = (p >> 16) & 0xff, sg = (p >> 8) & 0xff, sb = p & 0xff;
    if (kTint) {
      sr = div255(sr * mr);
      sg = div255(sg * mg);
      sb = div255(sb * mb);
      sa = div255(sa * ma);
    }
    if (!kBlend) {
      *out = sa << 24 | sr << 16 | sg << 8 | sb;
      continue;
    }
    sr = div255(sr * sa);
    sg = div255(sg * sa);
    sb = div255(sb * sa);
    const Uint32 q = *out, keep = 255 - sa;
    const Uint32 da = sa + div255(keep * (q >> 24));
    const Uint32 dr = sr + div255(keep * ((q >> 16) & 0xff));
    const Uint32 dg = sg + div255(keep * ((q >> 8) & 0xff));
    const Uint32 db = sb + div255(keep * (q & 0xff));
    *out = da << 24 | dr << 16 | dg << 8 | db;
  }
}

template <bool kSwap>
void fillSpanAs(Uint32* out, int count, const Stepper& u, const Stepper& t, const SpanPicture& source, SDL_Color k,
                bool blend) {
  const bool tint = k.r != 255 || k.g != 255 || k.b != 255 || k.a != 255;
  if (blend && tint) fillSpan<true, true, kSwap>(out, count, u, t, source, k);
  else if (blend) fillSpan<true, false, kSwap>(out, count, u, t, source, k);
  else if (tint) fillSpan<false, true, kSwap>(out, count, u, t, source, k);
  else fillSpan<false, false, kSwap>(out, count, u, t, source, k);
}

}  // namespace

bool spanSourceFormat(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888; }
bool spanTargetFormat(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888; }

bool spanTriangle(const SpanPicture& target, const SpanPicture& source, const SDL_Vertex& a, const SDL_Vertex& b,
                  const SDL_Vertex& c, bool blend) {
  if (!spanSourceFormat(source.format) || !spanTargetFormat(target.format)) return false;
  const bool swapRedBlue = source.format == SDL_PIXELFORMAT_ABGR8888;
  const SDL_Vertex* v[3] = {&a, &b, &c};
  const SDL_Color k = a.color;
  for (const SDL_Vertex* p : v) {
    if (p->color.r != k.r || p->color.g != k.g || p->color.b != k.b || p->color.a != k.a) return false;
    if (!(p->position.x > -kFarthest && p->position.x < kFarthest && p->position.y > -kFarthest &&
          p->position.y < kFarthest))
      return false;
    if (!(p->tex_coord.x >= 0 && p->tex_coord.x <= 1 && p->tex_coord.y >= 0 && p->tex_coord.y <= 1)) return false;
  }
  // Positions cut to whole pixels and doubled; texels as whole ones, as SDL queues them.
  Pt d[3], s[3];
  for (int i = 0; i < 3; ++i) {
    d[i] = {static_cast<std::int64_t>(static_cast<int>(v[i]->position.x)) * 2,
            static_cast<std::int64_t>(static_cast<int>(v[i]->position.y)) * 2};
    s[i] = {static_cast<int>(v[i]->tex_coord.x * static_cast<float>(source.width)),
            static_cast<int>(v[i]->tex_coord.y * static_cast<float>(source.height))};
  }
  std::int64_t area = cross(d[0], d[1], d[2]);
  if (area == 0) return true;  // flat: nothing to fill
  // The far texel edge is where the next texel starts: the last one across and down is the one
  // before it.
  {
    const std::int64_t maxX = std::max({s[0].x, s[1].x, s[2].x}), minX = std::min({s[0].x, s[1].x, s[2].x});
    const std::int64_t maxY = std::max({s[0].y, s[1].y, s[2].y}), minY = std::min({s[0].y, s[1].y, s[2].y});
    for (Pt& t : s) {
      if (maxX > minX && t.x == maxX) --t.x;
      if (maxY > minY && t.y == maxY) --t.y;
    }
    for (const Pt& t : s)
      if (t.x < 0 || t.y < 0 || t.x >= source.width || t.y >= source.height) return false;
  }

  // The box of pixels to consider, cut to the picture.
  const std::int64_t bx0 = std::min({d[0].x, d[1].x, d[2].x}), bx1 = std::max({d[0].x, d[1].x, d[2].x});
  const std::int64_t by0 = std::min({d[0].y, d[1].y, d[2].y}), by1 = std::max({d[0].y, d[1].y, d[2].y});
  std::int64_t rx = bx0 >> 1, ry = by0 >> 1;
  std::int64_t rx1 = rx + ((bx1 - bx0) >> 1), ry1 = ry + ((by1 - by0) >> 1);
  rx = std::max<std::int64_t>(rx, 0);
  ry = std::max<std::int64_t>(ry, 0);
  rx1 = std::min<std::int64_t>(rx1, target.width);
  ry1 = std::min<std::int64_t>(ry1, target.height);
  if (rx1 <= rx || ry1 <= ry) return true;

  const bool clockwise = area > 0;
  const Pt start{rx * 2 + 1, ry * 2 + 1};
  const int opposite[3][2] = {{1, 2}, {2, 0}, {0, 1}};
  Edge e[3];
  for (int i = 0; i < 3; ++i) {
    const Pt& p = d[opposite[i][0]];
    const Pt& q = d[opposite[i][1]];
    e[i] = {cross(p, q, start), (p.y - q.y) * 2, (q.x - p.x) * 2, topLeft(p, q, clockwise) ? 0 : -1};
    if (!clockwise) {
      e[i].row = -e[i].row;
      e[i].across = -e[i].across;
      e[i].down = -e[i].down;
    }
  }
  area = clockwise ? area : -area;

  // Texel = (w0 * (s0 - s2) + w1 * (s1 - s2) + s2 * area) / area, rounded down.
  const std::int64_t ax = s[0].x - s[2].x, bxs = s[1].x - s[2].x, cx = s[2].x * area;
  const std::int64_t ay = s[0].y - s[2].y, bys = s[1].y - s[2].y, cy = s[2].y * area;
  const std::int64_t stepU = e[0].across * ax + e[1].across * bxs;
  const std::int64_t stepV = e[0].across * ay + e[1].across * bys;

  const std::int64_t width = rx1 - rx;

  Bound bounds[3];
  for (int i = 0; i < 3; ++i) bounds[i].start(e[i]);
  // The texel under the first pixel of the current row's span, kept from row to row: moved
  // along the row to where the span starts, then down a row.
  const std::int64_t downU = e[0].down * ax + e[1].down * bxs, downV = e[0].down * ay + e[1].down * bys;
  Stepper cu, cv, stepDownU, stepDownV;
  cu.start(e[0].row * ax + e[1].row * bxs + cx, stepU, area);
  cv.start(e[0].row * ay + e[1].row * bys + cy, stepV, area);
  stepDownU.start(0, downU, area);
  stepDownV.start(0, downV, area);
  std::int64_t cursor = 0;

  Uint8* line = target.pixels + ry * target.pitch;
  for (std::int64_t y = ry; y < ry1; ++y, line += target.pitch) {
    std::int64_t lo = 0, hi = width - 1;
    for (const Bound& bound : bounds) bound.narrow(lo, hi);
    if (lo <= hi) {
      for (; cursor < lo; ++cursor) cu.next(), cv.next();
      for (; cursor > lo; --cursor) cu.back(), cv.back();
      auto* out = reinterpret_cast<Uint32*>(line) + rx + lo;
      const int count = static_cast<int>(hi - lo + 1);
      // Rows of the frame lie far apart, so each is a fresh trip to memory; asking for the
      // pixels a few rows down now keeps that wait off the rows to come.
      if (y + kAhead < ry1) {
        const Uint8* ahead = reinterpret_cast<const Uint8*>(out) + kAhead * target.pitch;
        for (int b = 0; b < count * 4; b += 64) __builtin_prefetch(ahead + b, 1);
        __builtin_prefetch(ahead + count * 4 - 1, 1);
      }
      if (swapRedBlue) fillSpanAs<true>(out, count, cu, cv, source, k, blend);
      else fillSpanAs<false>(out, count, cu, cv, source, k, blend);
    }
    for (Bound& bound : bounds) bound.nextRow();
    cu.add(stepDownU);
    cv.add(stepDownV);
  }
  return true;
}

}  // namespace sb::detail
