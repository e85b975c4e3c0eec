#include "sandbox/DragToPlace.h"

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "sandbox/createInstance.h"
#include "sandbox/display.h"

void DragToPlace::reflect(sb::Fields<DragToPlace>& f) { f.add("dragDistance", &DragToPlace::dragDistance); }

void DragToPlace::update() {
  const sb::Input& input = scene().system<sb::InputSystem>().input();
  sb::UiSystem& ui = scene().system<sb::UiSystem>();
  if (input.primaryDown()) {
    sb::Object* pressed = sb::UiSystem::pressTarget(ui.controlAt(input.primaryDownPosition()));
    slot_ = pressed ? pressed->get<createInstance>() : nullptr;
    from_ = input.primaryDownPosition();
    dragging_ = false;
  }
  createInstance* slot = slot_.get();
  if (!slot) return;
  const sb::Vec2 at = input.primaryUp() ? input.primaryUpPosition() : input.primaryPosition();
  if (!dragging_ && sb::distance(at, from_) > dragDistance) {
    dragging_ = true;
    closeThingsList();
  }
  if (!input.primaryUp() && input.primaryHeld()) return;
  slot_ = nullptr;
  if (!dragging_) return;
  dragging_ = false;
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
