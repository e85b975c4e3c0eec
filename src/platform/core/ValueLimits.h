#pragma once

// How far content and game code may place, turn and scale an object. Beyond these the physics
// engine goes NaN or asserts; content outside them is refused at load, game code clamped.
namespace sb::limits {

inline constexpr float kMaxCoordinate = 100'000.0f;  // world units from the origin
inline constexpr float kMaxAngle = 1e6f;             // degrees
inline constexpr float kMaxScale = 10'000.0f;        // either way, a negative scale mirrors

}  // namespace sb::limits
