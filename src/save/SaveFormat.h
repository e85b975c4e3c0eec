#pragma once
#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/core/JsonReader.h"
#include "platform/core/ValueLimits.h"

namespace save {

/// What a scene save says it is, and the one version of its layout this game reads. A file of
/// any other version is refused whole rather than guessed at (README.md has the layout).
inline constexpr std::string_view kFormatName = "stickbox-scene";
inline constexpr int kFormatVersion = 1;

/// No body of a sane scene is this far out or this fast (the engine's own bound on a
/// position); a save holding more (or NaN, or 1e300) is damaged, and that item is skipped
/// rather than handed to physics. A saved scale stays within the engine's bound on scales.
inline constexpr double kMaxCoordinate = sb::limits::kMaxCoordinate;
inline constexpr double kMaxScale = sb::limits::kMaxScale;
/// A rotation grows without end while an item spins (a fan's blades pass 100,000 degrees in 20
/// seconds), so saves hold it brought into one turn, -180 to 180 degrees; the angular velocity
/// keeps the spin. A saved rotation of any finite size is read the same way.
inline float oneTurn(double degrees) { return static_cast<float>(std::remainder(degrees, 360.0)); }

/// Reflected fields may hold larger tuning values (forces, torques), never more than this.
inline constexpr double kMaxFieldNumber = 1e9;

/// A save of a full sandbox is a few megabytes at most (100 moving ragdolls are some 200 KB, and
/// a scene at the bound on bodies below about 2 MB): a slot file larger than this is refused,
/// before any of it is read, and so is text larger or deeper than this before it is parsed; a
/// save listing more items than kMaxItems is refused before any is loaded.
inline constexpr std::size_t kMaxSaveBytes = 16u << 20;
inline constexpr std::size_t kMaxItems = 4096;
inline sb::JsonLimits saveJsonLimits() { return sb::JsonLimits{kMaxSaveBytes, 32}; }

/// Bodies a restore puts into the scene at most (about 900 ragdolls, where a frame already takes
/// several times its share): the items of a save holding more are loaded in order while they
/// fit, and the rest are left out with a message.
inline constexpr std::size_t kMaxBodies = 10000;

}  // namespace save
