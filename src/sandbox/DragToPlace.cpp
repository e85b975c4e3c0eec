#include "sandbox/DragToPlace.h"

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "sandbox/createInstance.h"
#include "sandbox/display.h"

void DragToPlace::reflect(sb::Fields<DragToPlace>& f) {
  f.add("dragDistance", &DragToPlace::dragDistance).add("ghost", &DragToPlace::ghost);
}

void DragToPlace::update() {
  const sb::Input& input = scene().system<sb::InputSystem>().input();
  sb::UiSystem& ui = scene().system<sb::UiSystem>();
  if (input.primaryDown()) {
    sb::Object* pressed = sb::UiSystem::pressTarget(ui.controlAt(input.primaryDownPosition()));
    if (dragging_) showGhost(false, {});
    slot_ = pressed ? pressed->get<createInstance>() : nullptr;
    from_ = input.primaryDownPosition();
    dragging_ = false;
  }
  createInstance* slot = slot_.get();
  if (!slot) {
    // The slot went (its page was rebuilt) in the middle of a drag.
    if (dragging_) showGhost(false, {});
    dragging_ = false;
    return;
  }
  const sb::Vec2 at = input.primaryUp() ? input.primaryUpPosition() : input.primaryPosition();
  if (!dragging_ && sb::distance(at, from_) > dragDistance) {
    dragging_ = true;
    closeThingsList();
  }
  if (!input.primaryUp() && input.primaryHeld()) {
    if (dragging_) showGhost(true, at);
    return;
  }
  slot_ = nullptr;
  if (!dragging_) return;
  dragging_ = false;
  showGhost(false, at);
  // Let go over a control (the inventory, a button) is no drop on the world.
  if (ui.controlAt(at)) return;
  if (const auto* cam = scene().onMainCamera<sb::Camera>()) slot->createAt(cam->screenToWorld(at));
}

void DragToPlace::closeThingsList() {
  const display* d = scene().onMainCamera<display>();
  if (!d || !d->invList || !d->invList->activeInHierarchy()) return;
  // Only a drag that started on the list's own entries closes it.
  const sb::Object* list = d->invList.get();
  bool onList = false;
  for (const sb::Object* o = &slot_->object(); o; o = o->parent()) onList = onList || o == list;
  if (!onList) return;
  if (sb::Object* x = d->xButton.get())
    if (auto* button = x->get<sb::Button>()) button->click();
}

void DragToPlace::showGhost(bool shown, sb::Vec2 at) {
  sb::Object* g = ghost.get();
  if (!g) return;
  if (!shown) {
    g->setActive(false);
    return;
  }
  auto* rect = g->get<sb::RectTransform>();
  auto* image = g->get<sb::UiImage>();
  const sb::Object* canvas = g->parent();
  sb::UiSystem& ui = scene().system<sb::UiSystem>();
  const sb::UiNode* frame = canvas ? ui.node(*canvas) : nullptr;
  if (!rect || !image || !frame) return;
  if (!g->activeSelf()) {
    // The icon of the slot the drag came from, else the slot's own picture.
    const sb::UiImage* icon = nullptr;
    for (const sb::UiImage* i : slot_->object().getInChildren<sb::UiImage>())
      if (&i->object() != &slot_->object()) icon = icon ? icon : i;
    if (!icon) icon = slot_->object().get<sb::UiImage>();
    if (icon) image->sprite = icon->sprite;
    g->setActive(true);
  }
  // Anchored at the canvas's top left, in its units (y up).
  const sb::Vec2 u = frame->unitsToPixels;
  if (u.x <= 0 || u.y <= 0) return;
  rect->anchoredPosition = {(at.x - frame->screen.x) / u.x, -(at.y - frame->screen.y) / u.y};
}
