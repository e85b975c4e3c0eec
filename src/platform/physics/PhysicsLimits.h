#pragma once
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/ValueLimits.h"

// The ranges physics values must lie in before they reach Box2D, which asserts on infinities
// and NaNs even in release builds and goes NaN silently on absurd sizes. Game code and content
// that hand in something outside get it clamped (a finite value) or refused (NaN, an infinity;
// the previous or a neutral value is kept), with one warning per kind of value, never a crash.
namespace sb::physics {

inline constexpr float kMaxCoordinate = limits::kMaxCoordinate;
inline constexpr float kMaxSpeed = 10'000.0f;            // units per second
inline constexpr float kMaxSpin = 1'000'000.0f;          // degrees per second
inline constexpr float kMaxForce = 1e12f;                // forces, torques
inline constexpr float kMaxMass = 1e6f;
inline constexpr float kMaxFactor = 1'000.0f;            // gravity scale
inline constexpr float kMaxDamping = 10'000.0f;          // drag, angular drag
inline constexpr float kMaxAngle = limits::kMaxAngle;
inline constexpr float kMinColliderSize = 1e-4f;         // a collider's size and radius in content

/// `v` clamped into [lo, hi]; `fallback` for NaN. An infinity clamps like any finite value
/// past the bound. `what` names the value in the one warning ("RigidBody mass on 'crate'").
float guard(float v, float lo, float hi, float fallback, std::string_view what, std::string_view owner);
/// Both coordinates guarded into [-limit, limit], NaN coordinates becoming `fallback`'s.
Vec2 guard(Vec2 v, float limit, Vec2 fallback, std::string_view what, std::string_view owner);

}  // namespace sb::physics
