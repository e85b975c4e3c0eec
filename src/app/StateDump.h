#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sb {
class Scene;
}

namespace app {

/// The headless runner's record of a scene: its clock (frame, game time, time scale, fixed
/// step), every object depth first in creation order, with its name, path, tag, layer, active
/// flags, world pose and each component's type, enabled flag and reflected fields (rigid bodies
/// add their velocities, sound players their clip and whether it plays), then the template
/// names, and the stand-in ad SDKs' state when a run plays a phone.
class StateDump {
 public:
  /// The scene as JSON.
  static nlohmann::json of(const sb::Scene& scene);
  /// Writes the dump to a file (pretty-printed); false with a message when it cannot.
  static bool write(const sb::Scene& scene, const std::string& path, std::string& error);
};

}  // namespace app
