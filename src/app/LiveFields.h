#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sb {
class Component;
class Object;
}  // namespace sb

namespace app {

/// What a script's `set` may change besides content fields: an object's `Transform.position`
/// (world, [x, y] or [x, y, z]) and `Transform.rotation` (world, degrees), which move its bodies
/// there as setting a transform does, and a body's `RigidBody.velocity` ([x, y]) and
/// `RigidBody.angularVelocity` (degrees a second), the motion the dump shows beside the fields.
/// Returns nothing when `field` ("Transform.position") is none of these; otherwise whether it
/// was set, with the reason in `error` when not.
std::optional<bool> setLiveState(sb::Object& o, const std::string& field, const nlohmann::json& value,
                                 std::string& error);

/// Hands the content field just written into `c` (its name without the type, "mass") on to the
/// live objects that act on it (a body's, a collider's or a joint's physics), so it takes effect
/// at once.
void applyWrittenFields(sb::Component& c, const std::string& field);

}  // namespace app
