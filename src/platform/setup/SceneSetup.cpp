#include "platform/setup/SceneSetup.h"

#include <cassert>

#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace sb {

void addSceneSystems(Scene& scene, const SceneServices& services) {
  Renderer& renderer = scene.addSystem<Renderer>();
  if (services.window) {
    assert(services.sprites && services.layers && "a window is drawn with sprites and layers");
    renderer.use(*services.window, *services.sprites, *services.layers);
  }
  InputSystem& input = scene.addSystem<InputSystem>();
  if (services.input) input.use(*services.input);
  scene.addSystem<PhysicsWorld>();
  // The UI takes the pointer's presses through the input system, so it comes after it here.
  scene.addSystem<UiSystem>();
}

}  // namespace sb
