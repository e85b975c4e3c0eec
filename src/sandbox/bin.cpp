#include "sandbox/bin.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/ui/RectTransform.h"
#include "sandbox/SceneEdits.h"
#include "sandbox/display.h"
#include "vocab/Vocabulary.h"

void bin::grow(float by) {
  // The zone is an on-screen rectangle; without one its object's own scale swells.
  if (auto* rect = object().get<sb::RectTransform>()) {
    rect->scale = {rect->scale.x + by, rect->scale.y + by};
    return;
  }
  const sb::Vec2 s = transform().localScale();
  transform().setLocalScale({s.x + by, s.y + by});
}

void bin::onTriggerEnter(sb::Collider& other) {
  auto* d = scene().onMainCamera<display>();
  if (!d || !d->pressedInst || other.object().name() != vocab::kHingeCheckerCollider) return;
  sandbox::Edit edit(scene(), sandbox::EditKind::Delete);
  scene().destroy(d->pressedInst.get());
  if (sb::Object* anchor = d->mouseHinge.get())
    if (auto* hinge = anchor->get<sb::HingeJoint>()) hinge->setConnectedBody(nullptr);
  d->pressedInst = nullptr;
  d->buttons.hideReplaceable();
}
