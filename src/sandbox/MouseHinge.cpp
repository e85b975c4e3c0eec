#include "sandbox/MouseHinge.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/RigidBody.h"

void MouseHinge::update() {
  auto* cam = scene().onMainCamera<sb::Camera>();
  auto* body = object().get<sb::RigidBody>();
  if (!cam || !body) return;
  mousePos = cam->screenToWorld(scene().system<sb::InputSystem>().input().primaryPosition());
  // The anchor's own bounds, a little wider than the camera's pan limits.
  body->movePosition({std::clamp(mousePos.x, -25.18f, 25.0f), std::clamp(mousePos.y, -5.7f, 17.76f)});
}
