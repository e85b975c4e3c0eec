#include "platform/ui/Canvas.h"

#include <cmath>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"

namespace sb {

void Canvas::reflect(Fields<Canvas>& f) {
  f.add("referenceResolution", &Canvas::referenceResolution)
      .add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .add("sortOrder", &Canvas::sortOrder);
}

void Canvas::awake() {
  // Written as a negated comparison so that NaN, which fails every comparison, is replaced as
  // well.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) {
    logWarning("Canvas on '" + object().name() + "': referenceResolution must be positive (got " +
               std::to_string(referenceResolution.x) + " x " + std::to_string(referenceResolution.y) +
               "); using 1920 x 1080");
    referenceResolution = {1920, 1080};
  }
  if (!(matchWidthOrHeight >= 0 && matchWidthOrHeight <= 1)) {
    logWarning("Canvas on '" + object().name() + "': matchWidthOrHeight must lie in [0, 1] (got " +
               std::to_string(matchWidthOrHeight) + "); using 0.5");
    matchWidthOrHeight = 0.5f;
  }
}

void Canvas::onEnable() { scene().system<UiSystem>().addCanvas(*this); }

void Canvas::onDisable() {
  // Uses findSystem and tolerates null, so leaving does not need a UI system to exist.
  if (UiSystem* ui = scene().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

float Canvas::scaleFactor(int screenW, int screenH) const {
  // Blending in log space keeps the two ratios symmetric: a screen twice as wide and half as
  // tall as the reference gives 1 at match 0.5.
  const float w = std::log2(static_cast<float>(screenW) / referenceResolution.x);
  const float h = std::log2(static_cast<float>(screenH) / referenceResolution.y);
  // With a 1920 x 1080 reference and a 3840 x 1080 screen, w is 1 and h is 0: match 0 gives 2,
  // match 1 gives 1, and 0.5 gives 2^0.5, about 1.41.
  return std::exp2(w + (h - w) * matchWidthOrHeight);
}

}  // namespace sb
