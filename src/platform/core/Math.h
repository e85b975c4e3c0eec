/*
 * Small float value types for vectors and colours, with the angle factors that let rotate take
 * degrees. A Vec2 turns into a Vec3 without a cast, while the way back is xy(), which drops z.
 */
#pragma once
#include <cmath>

namespace sb {

/// Degrees per radian, the factor the game's aiming code uses.
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kDegToRad = 1.0f / kRadToDeg;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares exactly, with no tolerance, so two results that differ by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float lengthSquared() const { return x * x + y * y; }
  /// Unit vector in the same direction, or zero for a zero vector.
  Vec2 normalized() const {
    float l = length();
    // Lengths up to 1e-12 count as zero, which avoids dividing by nothing; callers must expect a
    // result of length 0 as well as 1.
    return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
  }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
inline constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
/// Turns v counter-clockwise by deg degrees.
inline Vec2 rotate(Vec2 v, float deg) {
  float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  // For v = (1, 0) and deg = 90, c is about 0 and s is about 1, giving roughly (0, 1).
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr bool operator==(const Vec3&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace sb
