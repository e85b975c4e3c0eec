#include "sandbox/CameraRig.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "sandbox/CameraLimits.h"
#include "sandbox/cameraButton.h"

namespace sandbox {
namespace {

bool buttonOver(const sb::Ref<sb::Object>& button) {
  if (!button) return false;
  auto* b = button->get<cameraButton>();
  return b && b->over;
}

}  // namespace

void CameraRig::zoomTowards(const sb::Camera& camera, float target) {
  if (target < camera.halfHeight) zoomIn = true;
  else zoomOut = true;
  orthSize = target;
  ++playerMoves_;
}

void CameraRig::zoomWithinLimits(sb::Camera& camera, float halfHeight) {
  camera.halfHeight = std::clamp(halfHeight, kMinHalfHeight, kMaxHalfHeight);
}

void CameraRig::moveWithinLimits(sb::Camera& camera, sb::Vec2 at) {
  sb::Transform& t = camera.transform();
  t.setPosition(sb::Vec3{kCameraPan.clamp(at), t.position().z});
}

bool CameraRig::togglePan() {
  move = !move;
  return move;
}

void CameraRig::stepViewSize(const sb::Camera& camera) {
  camHeight = 2 * camera.halfHeight;
  camWidth = camHeight * camera.aspect();
}

void CameraRig::stepZoomOrPan(sb::Scene& scene, sb::Camera& camera) {
  // The steps are per frame, and the limits are tested before each step, so a zoom may end up
  // to one step past a limit or its target.
  if (zoomIn) {
    if (camera.halfHeight > orthSize && camera.halfHeight > kMinHalfHeight) camera.halfHeight -= kZoomStepPerFrame;
    else zoomIn = false;
  } else if (zoomOut) {
    if (camera.halfHeight < orthSize && camera.halfHeight < kMaxHalfHeight) camera.halfHeight += kZoomStepPerFrame;
    else zoomOut = false;
  } else if (move) {
    stepPan(scene, camera);
  }
}

void CameraRig::stepPan(sb::Scene& scene, sb::Camera& camera) {
  // Panning follows a finger only; the mouse never pans.
  const sb::Input& input = scene.system<sb::InputSystem>().input();
  const sb::Touch* touch = input.touch(0);
  if (!touch) return;
  sb::Transform& camT = camera.transform();
  const sb::Vec2 world = camera.screenToWorld(touch->position);
  if (touch->phase == sb::TouchPhase::Began && !buttonOver(zoomI) && !buttonOver(zoomO)) {
    pressedPos = world;
    cameraPos = camT.position().xy();
    pressedMove = true;
  }
  if (touch->phase == sb::TouchPhase::Ended) {
    pressedMove = false;
  } else if (pressedMove) {
    const sb::Vec2 now = world - camT.position().xy();
    const sb::Vec2 start = pressedPos - cameraPos;
    const sb::Vec2 d = now - start;
    camT.setPosition(sb::Vec3{kCameraPan.clamp(cameraPos - d), kCameraDepth});
    ++playerMoves_;
  }
}

}  // namespace sandbox
