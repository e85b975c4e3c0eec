#include "machines/teslaEffect.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace {
constexpr float kLife = 0.1f;
}

void teslaEffect::reflect(sb::Fields<teslaEffect>& f) { f.add("timer", &teslaEffect::timer); }

void teslaEffect::update() {
  timer += scene().time().deltaTime();
  if (timer > kLife) scene().destroy(&object());
}
