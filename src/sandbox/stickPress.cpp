#include "sandbox/stickPress.h"

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/EventLog.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/PressRegistration.h"
#include "sandbox/RopeTool.h"
#include "sandbox/SceneEdits.h"
#include "sandbox/display.h"

void stickPress::reflect(sb::Fields<stickPress>& f) {
  f.add("father", &stickPress::father).add("press", &stickPress::press).add("over", &stickPress::over);
}

void sandbox::logHold(const char* kind, const sb::Object& pressed, sb::Vec2 point) {
  sb::emitEvent(kind, [&](sb::EventFields& f) {
    const sb::Object* item = &pressed;
    while (item->parent()) item = item->parent();
    f.add("item", item->name());
    if (item != &pressed) f.add("part", pressed.name());
    f.add("point", point);
  });
}

void stickPress::update() {
  // Every pressable part of every ragdoll runs this each frame, and nearly all are neither
  // under the pointer nor pressed: those need not look at the input at all.
  if (!over && !press) return;
  const sb::InputSystem& input = scene().system<sb::InputSystem>();
  const bool starts = input.primaryDownForWorld() && over;
  const bool ends = input.input().primaryUp() && press;
  if (!starts && !ends) return;
  display* d = scene().onMainCamera<display>();
  if (!d) return;
  // Press start. A press that a control took never reaches the world behind it.
  if (starts && !(d->invList && d->invList->activeInHierarchy())) {
    // Before anything is grabbed or tied, so taking the drag back restores what was there.
    sandbox::dragStarts(scene());
    pressedAt_ = transform().position().xy();
    pressedAngle_ = transform().rotation();
    press = true;
    d->pressedInst = &object();
    d->buttons.hideReplaceable();
    grab(*d);
    sandbox::logHold("grab", object(), input.pointerWorld());
    sandbox::registerPressed(*d, object());
    sandbox::ropeAction(*d, object());
  }
  // Release, in the same frame when down and up both came.
  if (input.input().primaryUp() && press) {
    d->pressedInst = nullptr;
    if (sb::Object* anchor = d->mouseHinge.get())
      if (auto* hinge = anchor->get<sb::HingeJoint>()) hinge->setConnectedBody(nullptr);
    press = false;
    sandbox::logHold("release", object(), input.pointerWorld());
    sandbox::dragEnds(scene(), movedSincePress());
  }
}

bool stickPress::movedSincePress() const {
  // A still press wobbles a body on the anchor's hinge by a hair; that is no move.
  constexpr float kMinMove = 0.05f, kMinTurn = 2;
  return sb::distance(transform().position().xy(), pressedAt_) > kMinMove ||
         std::fabs(std::remainder(transform().rotation() - pressedAngle_, 360.f)) > kMinTurn;
}

bool stickPress::pressable(const sb::Object& o) {
  const auto* p = o.get<stickPress>();
  return p && p->enabled();
}

sb::RigidBody* stickPress::grab(display& d) {
  sb::Object* camObject = scene().mainCamera();
  auto* cam = camObject ? camObject->get<sb::Camera>() : nullptr;
  if (!cam) return nullptr;
  const sb::InputSystem& input = scene().system<sb::InputSystem>();
  const sb::Vec2 screen = input.input().primaryPosition();
  const sb::Vec2 p = cam->screenToWorld(screen);
  sb::Collider* hit = scene().system<sb::PhysicsWorld>().colliderAtPoint(p);
  // A press just beside a thin limb meant the limb (its over flag brought the press here):
  // when nothing pressable lies under the pointer, the nearest pressable thing in reach.
  if (!hit || !pressable(hit->object()))
    if (sb::Collider* near = input.pick(screen, input.input().primaryIsTouch(), &stickPress::pressable)) hit = near;
  sb::Object* anchor = d.mouseHinge.get();
  if (anchor) anchor->transform().setPosition(sb::Vec3{p, camObject->transform().position().z + 100});
  if (!hit || !anchor) return nullptr;
  auto* body = hit->object().get<sb::RigidBody>();
  auto* hinge = anchor->get<sb::HingeJoint>();
  if (!body || !hinge) return nullptr;
  hinge->setConnectedBody(body);
  return body;
}

void sandbox::drawUprightWhileHeld(sb::Object& item, bool held) {
  // The whole item changes at once, so its own sprite tells whether anything is to do.
  if (const auto* own = item.get<sb::SpriteRenderer>(); own && own->keepUpright == held) return;
  for (sb::SpriteRenderer* s : item.getInChildren<sb::SpriteRenderer>()) s->keepUpright = held;
}

void stickPress::onDestroy() {
  if (sb::Object* f = father.get()) scene().destroy(f);
}
