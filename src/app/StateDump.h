#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sb {
class Scene;
}

namespace app {

/// The headless runner's record of a scene: every object depth first in creation order, with
/// its name, path, tag, layer, active flags, world pose and each component's type, enabled flag
/// and reflected fields; the template names come last.
class StateDump {
 public:
  /// The scene as JSON.
  static nlohmann::json of(const sb::Scene& scene);
  /// Writes the dump to a file (pretty-printed); false with a message when it cannot.
  static bool write(const sb::Scene& scene, const std::string& path, std::string& error);
};

}  // namespace app
