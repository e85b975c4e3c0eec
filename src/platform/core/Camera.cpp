#include "platform/core/Camera.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace sb {

void Camera::reflect(Fields<Camera>& f) {
  f.add("halfHeight", &Camera::halfHeight).add("isMain", &Camera::isMain).add("background", &Camera::background);
}

void Camera::awake() {
  if (isMain) scene().setMainCamera(&object());
}

void Camera::onDestroy() {
  // Another camera may have taken the slot since, so it is cleared only if this one still holds
  // it.
  if (scene().mainCamera() == &object()) scene().setMainCamera(nullptr);
}

void Camera::setScreenSize(int width, int height) {
  // At least 1, because aspect() and worldPerPixel() divide by the height.
  screenW_ = std::max(width, 1);
  screenH_ = std::max(height, 1);
}

// At 1280x720 with halfHeight 5, k is 10/720, so pixel (640, 0) lies 5 units above the centre.
Vec2 Camera::screenToWorld(Vec2 screen) const {
  const Vec2 c = transform().position().xy();
  const float k = worldPerPixel();
  return {c.x + (screen.x - static_cast<float>(screenW_) * 0.5f) * k,
          c.y - (screen.y - static_cast<float>(screenH_) * 0.5f) * k};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
  const Vec2 c = transform().position().xy();
  const float k = worldPerPixel();
  return {static_cast<float>(screenW_) * 0.5f + (world.x - c.x) / k,
          static_cast<float>(screenH_) * 0.5f - (world.y - c.y) / k};
}

}  // namespace sb
