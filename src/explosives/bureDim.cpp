#include "explosives/bureDim.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

void bureDim::reflect(sb::Fields<bureDim>& f) {
  f.add("timerCount", &bureDim::timerCount).add("scale", &bureDim::scale);
}

void bureDim::start() {
  scale = sb::Random::range(kMinScale, kMaxScale);
  transform().setLocalScale({scale, scale});
}

void bureDim::update() {
  const float dt = scene().time().deltaTime();
  timerCount += dt;
  if (timerCount > kLifetime) scene().destroy(&object());
  // A speed per second rather than a step per frame, so the smoke rises alike at any frame rate.
  sb::Vec3 p = transform().position();
  p.y += kRiseSpeed * dt;
  transform().setPosition(p);
}
