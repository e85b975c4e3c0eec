#include "sandbox/CameraFollow.h"

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/RigidBody.h"
#include "sandbox/CameraLimits.h"
#include "sandbox/display.h"

namespace {
// Farther than this from where the follow left it, the camera was moved by someone else.
constexpr float kMovedBy = 1e-3f;
}  // namespace

void CameraFollow::reflect(sb::Fields<CameraFollow>& f) { f.add("catchUp", &CameraFollow::catchUp); }

void CameraFollow::follow(sb::Object& item) {
  target_ = &item;
  placed_ = false;
}

void CameraFollow::stop() {
  target_ = nullptr;
  placed_ = false;
}

sb::Vec2 CameraFollow::centreOf(const sb::Object& item) {
  sb::Vec2 sum{0, 0};
  int n = 0;
  for (const sb::RigidBody* body : item.getInChildren<sb::RigidBody>()) {
    if (!body->object().activeInHierarchy()) continue;
    sum = sum + body->object().transform().position().xy();
    ++n;
  }
  return n ? sum * (1.0f / static_cast<float>(n)) : item.transform().position().xy();
}

void CameraFollow::update() {
  sb::Object* item = target_.get();
  if (!item) return stop();
  auto* cam = scene().onMainCamera<sb::Camera>();
  if (!cam) return;
  const display* d = scene().onMainCamera<display>();
  const bool playerZooms = d && (d->zoomIn || d->zoomOut);
  const bool playerPans = d && d->pressedMove;
  const sb::Vec2 at = cam->transform().position().xy();
  const bool movedByOther = placed_ && (sb::distance(at, leftAt_) > kMovedBy ||
                                        std::fabs(cam->halfHeight - leftHalfHeight_) > kMovedBy);
  if (playerZooms || playerPans || movedByOther) return stop();
  const float dt = scene().time().unscaledDeltaTime();
  const float share = 1 - std::pow(1 - std::fmin(std::fmax(catchUp, 0.0f), 1.0f), dt / 0.1f);
  const sb::Vec2 goal = sandbox::kCameraPan.clamp(centreOf(*item));
  moveCamera(*cam, at + (goal - at) * share);
}

void CameraFollow::moveCamera(sb::Camera& camera, sb::Vec2 to) {
  const sb::Vec2 p = sandbox::kCameraPan.clamp(to);
  camera.transform().setPosition(sb::Vec3{p, sandbox::kCameraDepth});
  leftAt_ = camera.transform().position().xy();
  leftHalfHeight_ = camera.halfHeight;
  placed_ = true;
}
