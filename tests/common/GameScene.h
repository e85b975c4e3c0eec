#pragma once
// Pieces every game test scene shares: the game's own systems with the main camera its
// components look for, and a short tone recipe for the silent audio output.
#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/setup/SceneSetup.h"

namespace gametest {

/// Gives the scene the systems the game's scenes have (without a window: nothing is drawn) and
/// makes a main camera at (0, 0, -10), half-height 5, on a 1280 x 720 screen. Components such
/// as display go on it afterwards.
inline sb::Object& makeMainCamera(sb::Scene& scene) {
  sb::addSceneSystems(scene);
  sb::Object& c = scene.createObject("Main Camera");
  c.transform().setPosition(sb::Vec3{0, 0, -10});
  auto& camera = c.add<sb::Camera>();
  camera.halfHeight = 5;
  camera.setScreenSize(1280, 720);
  return c;
}

/// A recipe for a plain tone of the given length, for clips whose length a test counts on.
inline std::string toneRecipe(double seconds) {
  return R"({"duration": )" + std::to_string(seconds) +
         R"(, "layers": [{"type": "tone", "freq": 440, "envelope": {"attack": 0.01}}]})";
}

}  // namespace gametest
