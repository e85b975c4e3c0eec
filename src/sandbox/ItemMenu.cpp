#include "sandbox/ItemMenu.h"

#include <cmath>
#include <utility>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "sandbox/CameraFollow.h"
#include "sandbox/Frozen.h"
#include "sandbox/SceneEdits.h"
#include "sandbox/display.h"

namespace sandbox {

const ItemMenuActions& itemMenuActions(const sb::Scene& scene) {
  static const ItemMenuActions none;
  const ItemMenuActions* actions = scene.service<ItemMenuActions>();
  return actions ? *actions : none;
}

sb::Object* duplicateItem(sb::Object& item) {
  sb::Scene& scene = item.scene();
  // A frozen original is copied thawed, so the copy's bodies start from what they really are,
  // and both are frozen again afterwards.
  const bool frozen = isFrozen(item);
  if (frozen) toggleFreeze(item);
  const sb::Vec2 at = item.transform().position().xy() + sb::Vec2{1.5f, 0};
  sb::Object* copy = scene.spawn(&item, at, item.transform().rotation(), sb::Scene::Activation::Held);
  if (copy) {
    // The game tells items apart by their copy names; the copy is the same kind of thing, and
    // wakes under the original's name.
    copy->setName(item.name());
    copy->transform().setPosition(sb::Vec3{at, item.transform().position().z});
    if (display* d = scene.onMainCamera<display>()) d->globalList.emplace_back(copy);
    scene.release(*copy);
    // The copy's hinges are made in the original's present pose; they keep the original's rest,
    // so a bent or fallen item copies into one whose limits sit where the original's do.
    const std::vector<sb::HingeJoint*> from = item.getInChildren<sb::HingeJoint>();
    const std::vector<sb::HingeJoint*> to = copy->getInChildren<sb::HingeJoint>();
    if (from.size() == to.size())
      for (std::size_t i = 0; i < to.size(); ++i) to[i]->takeRestFrom(*from[i]);
  }
  if (copy)
    // The original's hold (thawed above, or on its way out) came along in the copy; the copy
    // gets a hold of its own below when the original has one.
    for (Frozen* f : copy->getAll<Frozen>()) {
      f->release();
      scene.destroy(f);
    }
  if (copy)
    for (sb::RigidBody* body : copy->getInChildren<sb::RigidBody>())
      if (sb::Object* mark = body->object().findChild(Frozen::kMarkName)) scene.destroy(mark);
  if (frozen) {
    toggleFreeze(item);
    if (copy) copy->add<Frozen>();
  }
  return copy;
}

sb::Object* spawnedItemAt(sb::Scene& scene, sb::Vec2 screen, bool finger) {
  const display* d = scene.onMainCamera<display>();
  if (!d) return nullptr;
  const auto spawned = [d](const sb::Object& part) {
    const sb::Object* root = &part;
    while (root->parent()) root = root->parent();
    for (const sb::Ref<sb::Object>& item : d->globalList)
      if (item.get() == root) return true;
    return false;
  };
  // A click just beside a thin limb still means the limb.
  sb::Collider* hit = scene.system<sb::InputSystem>().pick(screen, finger, spawned);
  return hit ? &itemRoot(hit->object()) : nullptr;
}

}  // namespace sandbox

void ItemMenu::reflect(sb::Fields<ItemMenu>& f) {
  f.add("longPress", &ItemMenu::longPress).add("moveTolerance", &ItemMenu::moveTolerance);
  f.add("panel", &ItemMenu::panel).add("freezeLabel", &ItemMenu::freezeLabel);
  f.add("ragdollButtons", &ItemMenu::ragdollButtons);
  f.handler("onMenuDelete", &ItemMenu::onMenuDelete).handler("onMenuDuplicate", &ItemMenu::onMenuDuplicate);
  f.handler("onMenuFreeze", &ItemMenu::onMenuFreeze).handler("onMenuHeal", &ItemMenu::onMenuHeal);
  f.handler("onMenuRevive", &ItemMenu::onMenuRevive).handler("onMenuFollow", &ItemMenu::onMenuFollow);
}

void ItemMenu::start() { close(); }

sb::Object* ItemMenu::spawnedItemAt(sb::Vec2 screen, bool finger) {
  return sandbox::spawnedItemAt(scene(), screen, finger);
}

bool ItemMenu::openAt(sb::Vec2 screen, bool finger) {
  sb::Object* item = spawnedItemAt(screen, finger);
  if (!item) return false;
  target_ = item;
  place(screen);
  refresh();
  return true;
}

void ItemMenu::close() {
  target_ = nullptr;
  if (sb::Object* p = panel.get()) p->setActive(false);
}

void ItemMenu::place(sb::Vec2 screen) {
  sb::Object* p = panel.get();
  if (!p) return;
  p->setActive(true);
  auto* rect = p->get<sb::RectTransform>();
  const auto* canvas = p->getInParents<sb::Canvas>();
  const auto* cam = scene().onMainCamera<sb::Camera>();
  if (!rect || !canvas || !cam) return;
  const float px = canvas->scaleFactor(cam->screenWidth(), cam->screenHeight());
  if (px <= 0) return;
  // Beside the item, to the right of the pointer, kept on the screen.
  const float w = rect->sizeDelta.x, h = rect->sizeDelta.y;
  const float screenW = static_cast<float>(cam->screenWidth()) / px;
  const float screenH = static_cast<float>(cam->screenHeight()) / px;
  float x = screen.x / px + 40;
  if (x + w > screenW) x = screen.x / px - 40 - w;
  float y = screenH - screen.y / px - h / 2;
  x = std::fmax(0.f, std::fmin(x, screenW - w));
  y = std::fmax(0.f, std::fmin(y, screenH - h));
  rect->anchoredPosition = {x, y};
}

void ItemMenu::refresh() {
  sb::Object* item = target_.get();
  if (!item) return;
  if (sb::Label* l = freezeLabel.get()) l->text = sandbox::isFrozen(*item) ? "Unfreeze" : "Freeze";
  const auto& actions = sandbox::itemMenuActions(scene());
  if (sb::Object* r = ragdollButtons.get()) r->setActive(actions.isRagdoll && actions.isRagdoll(*item));
}

void ItemMenu::stepLongPress() {
  sb::InputSystem& system = scene().system<sb::InputSystem>();
  const sb::Input& input = system.input();
  const sb::Touch* touch = input.touch(0);
  if (!touch) {
    holding_ = false;
    return;
  }
  if (touch->phase == sb::TouchPhase::Began) {
    holding_ = !system.pointerOverUi() && spawnedItemAt(touch->position, true) != nullptr;
    held_ = 0;
    holdStart_ = touch->position;
    return;
  }
  if (!holding_) return;
  if (touch->phase == sb::TouchPhase::Ended || touch->phase == sb::TouchPhase::Cancelled ||
      sb::distance(touch->position, holdStart_) > moveTolerance) {
    holding_ = false;
    return;
  }
  // Real time, so the menu opens as quickly in slow motion or while paused.
  held_ += scene().time().unscaledDeltaTime();
  if (held_ + 1e-5f < longPress) return;
  holding_ = false;
  if (!openAt(holdStart_, true)) return;
  // The finger came down on the item and picked it up; the menu takes over instead.
  if (display* d = scene().onMainCamera<display>()) {
    if (sb::Object* anchor = d->mouseHinge.get())
      if (auto* hinge = anchor->get<sb::HingeJoint>()) hinge->setConnectedBody(nullptr);
    d->pressedInst = nullptr;
  }
}

void ItemMenu::update() {
  const sb::InputSystem& system = scene().system<sb::InputSystem>();
  const sb::Input& input = system.input();
  // A press anywhere but on the menu itself closes it: on the world, or on another control.
  if (isOpen() && input.primaryDown()) {
    const auto* rect = panel ? panel->get<sb::RectTransform>() : nullptr;
    if (!rect || !rect->screenRect().contains(input.primaryPosition())) close();
  }
  if (isOpen() && !target_) close();
  // A right click on a control (or on a panel over the world) is not one on the item behind it.
  if (input.mouseButtonDown(sb::MouseButton::Right) && !system.pointerOverUi()) {
    if (!openAt(input.mousePosition())) close();
  }
  stepLongPress();
  if (panel && panel->activeSelf() && !target_) close();
}

void ItemMenu::onMenuDelete() {
  if (sb::Object* item = target_.get()) {
    sandbox::Edit edit(scene(), sandbox::EditKind::Delete);
    scene().destroy(item);
  }
  close();
}

void ItemMenu::onMenuDuplicate() {
  if (sb::Object* item = target_.get()) {
    sandbox::Edit edit(scene(), sandbox::EditKind::MenuAction);
    if (!sandbox::duplicateItem(*item)) edit.cancel();
  }
  close();
}

void ItemMenu::onMenuFreeze() {
  if (sb::Object* item = target_.get()) {
    sandbox::Edit edit(scene(), sandbox::EditKind::Freeze);
    sandbox::toggleFreeze(*item);
  }
  close();
}

void ItemMenu::onMenuHeal() {
  const auto& actions = sandbox::itemMenuActions(scene());
  if (sb::Object* item = target_.get(); item && actions.heal) {
    sandbox::Edit edit(scene(), sandbox::EditKind::MenuAction);
    if (!actions.heal(*item)) edit.cancel();
  }
  close();
}

void ItemMenu::onMenuRevive() {
  const auto& actions = sandbox::itemMenuActions(scene());
  if (sb::Object* item = target_.get(); item && actions.revive) {
    sandbox::Edit edit(scene(), sandbox::EditKind::MenuAction);
    if (!actions.revive(*item)) edit.cancel();
  }
  close();
}

void ItemMenu::onMenuFollow() {
  // Watching changes nothing in the scene, so it is no edit to undo.
  if (sb::Object* item = target_.get()) {
    CameraFollow* follow = scene().onMainCamera<CameraFollow>();
    if (!follow)
      if (sb::Object* camera = scene().mainCamera()) follow = &camera->add<CameraFollow>();
    if (follow) follow->follow(*item);
  }
  close();
}
