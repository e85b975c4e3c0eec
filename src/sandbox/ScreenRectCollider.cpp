#include "sandbox/ScreenRectCollider.h"

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"

void ScreenRectCollider::fixedUpdate() {
  auto* rect = object().get<sb::RectTransform>();
  auto* collider = object().get<sb::Collider>();
  auto* cam = scene().onMainCamera<sb::Camera>();
  if (!rect || !collider || !cam) return;
  const sb::Rect& r = rect->screenRect();
  const sb::Vec2 a = cam->screenToWorld({r.x, r.y});
  const sb::Vec2 b = cam->screenToWorld({r.x + r.w, r.y + r.h});
  const sb::Vec2 centre = (a + b) * 0.5f;
  const sb::Vec2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  // Only touch the physics when the rectangle moved on the world: rebuilding a shape each step
  // would wake everything around it.
  if ((centre - lastCentre_).lengthSquared() > 1e-8f) {
    transform().setPosition(centre);
    lastCentre_ = centre;
  }
  if ((size - lastSize_).lengthSquared() > 1e-8f && size.x > 0 && size.y > 0) {
    collider->setBox(size);
    lastSize_ = size;
  }
}
