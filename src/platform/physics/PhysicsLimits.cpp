/*
 * Checks physics values against their bounds, passing good ones through untouched and replacing
 * and reporting the rest; the Vec2 form runs the scalar form on each coordinate, so one bad
 * coordinate leaves the other alone.
 */
#include "platform/physics/PhysicsLimits.h"

#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include "platform/core/Log.h"

namespace sb::physics {
namespace {

// A bad value set every frame must not flood the log: one warning per kind of value.
void warnOnce(std::string_view what, std::string_view owner, float v, float lo, float hi, float used) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> warned;
  {
    std::lock_guard lock(mutex);
    // The key is the kind of value without its owner, so a second object with the same trouble
    // stays silent.
    if (!warned.emplace(what).second) return;
  }
  logWarning(std::string(what) + " on '" + std::string(owner) + "' is " + std::to_string(v) + ", outside " +
             std::to_string(lo) + " to " + std::to_string(hi) + "; " + std::to_string(used) +
             " is used instead (further such values are corrected without a message)");
}

}  // namespace

float guard(float v, float lo, float hi, float fallback, std::string_view what, std::string_view owner) {
  // NaN fails both comparisons and falls through. With bounds 0 to 10 and fallback 1, -5 becomes
  // 0, 25 becomes 10 and NaN becomes 1.
  if (v >= lo && v <= hi) return v;
  const float used = std::isnan(v) ? fallback : (v < lo ? lo : hi);
  warnOnce(what, owner, v, lo, hi, used);
  return used;
}

Vec2 guard(Vec2 v, float limit, Vec2 fallback, std::string_view what, std::string_view owner) {
  return {guard(v.x, -limit, limit, fallback.x, what, owner), guard(v.y, -limit, limit, fallback.y, what, owner)};
}

}  // namespace sb::physics
