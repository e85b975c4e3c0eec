#include "explosives/ExplosionFlash.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

void ExplosionFlash::reflect(sb::Fields<ExplosionFlash>& f) {
  f.add("lifetime", &ExplosionFlash::lifetime).add("growth", &ExplosionFlash::growth).add("timer", &ExplosionFlash::timer);
}

void ExplosionFlash::start() {
  // The source sets the scale between the spawn and the activation; grow from that.
  startScale_ = transform().localScale();
  if (auto* sprite = object().get<sb::SpriteRenderer>()) startAlpha_ = sprite->color.a;
}

void ExplosionFlash::update() {
  timer += scene().time().deltaTime();
  // A lifetime of 0 or less counts as already over, which avoids the division. Halfway through, t
  // is 0.5: a growth of 1.6 gives 1.3 times the starting scale, at half the starting alpha.
  const float t = lifetime > 0 ? std::min(timer / lifetime, 1.0f) : 1.0f;
  transform().setLocalScale(startScale_ * (1 + (growth - 1) * t));
  if (auto* sprite = object().get<sb::SpriteRenderer>()) sprite->color.a = startAlpha_ * (1 - t);
  if (t >= 1) scene().destroy(&object());
}
