/*
 * Turns the pointer's screen position into a world point through the main camera and clamps only
 * what the body receives, so mousePos keeps the unclamped point; a frame without camera or body
 * changes nothing.
 */
#include "sandbox/MouseHinge.h"

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/RigidBody.h"
#include "sandbox/CameraLimits.h"

void MouseHinge::update() {
  auto* cam = scene().onMainCamera<sb::Camera>();
  auto* body = object().get<sb::RigidBody>();
  if (!cam || !body) return;
  mousePos = cam->screenToWorld(scene().system<sb::InputSystem>().input().primaryPosition());
  body->movePosition(sandbox::kAnchorBox.clamp(mousePos));
}
