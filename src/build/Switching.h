#pragma once

namespace sb {
class Object;
class Scene;
}  // namespace sb

namespace build {

/// Whether a switch can drive the item `part` belongs to: a motor connector on it, or one of
/// the machines with an on and off (the fan, the magnet, the lamp, the speaker, the vehicles).
bool switchable(const sb::Scene& scene, sb::Object& part);
/// Switches all of that on or off, as the machines' own buttons would.
void switchItem(sb::Scene& scene, sb::Object& part, bool on);

}  // namespace build
