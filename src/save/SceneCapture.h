#pragma once
#include <nlohmann/json.hpp>

namespace sb {
class Scene;
}

namespace save {

/// The sandbox scene's state as a save document (README.md has the layout): every item and
/// ragdoll the player has (the scene controller's delete-all list) with its template and what
/// differs from a fresh copy, the ropes between them, the camera and the background. Transient
/// things (blood, bullets, flashes, sounds) are left out. Cheap enough to take on every player
/// action: only what differs from the templates is written. A scene without the scene
/// controller gives a document with no items.
nlohmann::json captureScene(const sb::Scene& scene);

}  // namespace save
