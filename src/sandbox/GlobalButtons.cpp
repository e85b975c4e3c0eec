#include "sandbox/GlobalButtons.h"

#include <cassert>

#include "platform/core/Object.h"

namespace sandbox {

std::string_view buttonFieldName(ButtonKind kind) {
  static constexpr std::string_view kNames[kButtonKindCount] = {
      "detonateButton", "detonate2Button", "petardaButton",  "petarda2Button",        "raketniSistemButton",
      "busButton",      "buldozerButton",  "magnetButton",   "ventilatorButton",      "tenkButton",
      "tenkMitraljezacButton", "minobacacButton", "lampaButton", "zvucnikButton",
  };
  const auto i = static_cast<std::size_t>(kind);
  assert(i < kButtonKindCount && "a button kind out of range");
  return kNames[i];
}

void GlobalButtons::show(ButtonKind kind) const {
  if (sb::Object* b = button(kind).get()) b->setActive(true);
}

void GlobalButtons::release(ButtonKind kind) {
  target(kind) = nullptr;
  if (sb::Object* b = button(kind).get()) b->setActive(false);
}

void GlobalButtons::hideReplaceable() const {
  for (ButtonKind kind : allButtonKinds()) {
    if (kind == ButtonKind::Petarda || kind == ButtonKind::Petarda2) continue;
    if (sb::Object* b = button(kind).get()) b->setActive(false);
  }
}

}  // namespace sandbox
