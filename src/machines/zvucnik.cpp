#include "machines/zvucnik.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/display.h"

void zvucnik::reflect(sb::Fields<zvucnik>& f) {
  f.add("musicOn", &zvucnik::musicOn).add("timer", &zvucnik::timer).add("bassOn", &zvucnik::bassOn);
}

void zvucnik::update() {
  if (!musicOn) return;
  timer += scene().time().deltaTime();
  if (timer > kPulse) {
    timer = 0;
    changeSprite();
  }
}

void zvucnik::changeSprite() {
  bassOn = !bassOn;
  const display* d = scene().onMainCamera<display>();
  auto* renderer = object().get<sb::SpriteRenderer>();
  const std::size_t index = bassOn ? 1 : 0;
  if (d && renderer && index < d->zvucnik.size()) renderer->sprite = d->zvucnik[index];
}
