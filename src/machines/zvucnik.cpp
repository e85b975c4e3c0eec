#include "machines/zvucnik.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/SharedContent.h"

void zvucnik::reflect(sb::Fields<zvucnik>& f) {
  f.add("musicOn", &zvucnik::musicOn).add("timer", &zvucnik::timer).add("bassOn", &zvucnik::bassOn);
}

void zvucnik::update() {
  if (!musicOn) return;
  timer += scene().time().deltaTime();
  if (timer > kPulse) {
    // The overshoot is dropped: with frames of 0.15 s the picture flips every 0.3 s.
    timer = 0;
    changeSprite();
  }
}

void zvucnik::changeSprite() {
  bassOn = !bassOn;
  const sandbox::SharedContent shared(scene());
  auto* renderer = object().get<sb::SpriteRenderer>();
  const std::size_t index = bassOn ? 1 : 0;
  if (renderer && index < shared.zvucnik().size()) renderer->sprite = shared.zvucnik()[index];
}
