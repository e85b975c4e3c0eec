#include "sandbox/Frozen.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/display.h"

void Frozen::awake() {
  if (released_) return;
  for (sb::RigidBody* body : object().getInChildren<sb::RigidBody>()) {
    bodies_.push_back({body, body->isKinematic()});
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
    body->setKinematic(true);
  }
  const std::vector<sb::RigidBody*> bodies = object().getInChildren<sb::RigidBody>();
  for (sb::SpriteRenderer* sprite : object().getInChildren<sb::SpriteRenderer>()) {
    sprites_.push_back({sprite, sprite->color});
    // Half way to ice, so a black stick figure shows it as well as a bright crate.
    const sb::Color c = sprite->color;
    sprite->color = sb::Color{(c.r + kTint.r) / 2, (c.g + kTint.g) / 2, (c.b + kTint.b) / 2, c.a};
  }
  // A tint cannot lighten black lines, so a snowflake rides on the item's first body as well.
  if (!bodies.empty()) {
    sb::Object& mark = scene().createObject(kMarkName, &bodies.front()->object());
    mark.transform().setLocalPosition(sb::Vec3{0, 0, -1});
    auto& sprite = mark.add<sb::SpriteRenderer>();
    sprite.sprite = sb::Sprite{"frozen_mark"};
    sprite.size = {0.45f, 0.45f};
    sprite.layer = "ui";
    mark_ = &mark;
  }
}

bool Frozen::dragged() const {
  const display* d = scene().onMainCamera<display>();
  const sb::Object* anchor = d ? d->mouseHinge.get() : nullptr;
  const auto* hinge = anchor ? anchor->get<sb::HingeJoint>() : nullptr;
  const sb::RigidBody* held = hinge ? hinge->connectedBody() : nullptr;
  if (!held) return false;
  for (const HeldBody& b : bodies_)
    if (b.body.get() == held) return true;
  return false;
}

void Frozen::fixedUpdate() {
  if (released_) return;
  // A kinematic body ignores the hinge that drags others, so while one of ours is held the
  // whole item is moved by as much as the anchor moved since the last step: it goes with the
  // pointer, and stops dead, still frozen, when let go.
  const sb::RigidBody* anchor = nullptr;
  if (dragged()) {
    const display* d = scene().onMainCamera<display>();
    anchor = d->mouseHinge->get<sb::RigidBody>();
  }
  const sb::Vec2 delta = anchor && following_ ? anchor->position() - lastAnchor_ : sb::Vec2{0, 0};
  following_ = anchor != nullptr;
  if (anchor) lastAnchor_ = anchor->position();
  for (HeldBody& b : bodies_)
    if (sb::RigidBody* body = b.body.get()) {
      body->setVelocity({0, 0});
      body->setAngularVelocity(0);
      if (delta.x != 0 || delta.y != 0) body->movePosition(body->position() + delta);
    }
}

bool Frozen::heldKinematic(const sb::RigidBody& body, bool& wasKinematic) const {
  for (const HeldBody& b : bodies_)
    if (b.body.get() == &body) {
      wasKinematic = b.wasKinematic;
      return true;
    }
  return false;
}

bool Frozen::heldColor(const sb::SpriteRenderer& sprite, sb::Color& color) const {
  for (const TintedSprite& s : sprites_)
    if (s.sprite.get() == &sprite) {
      color = s.color;
      return true;
    }
  return false;
}

void Frozen::release() {
  released_ = true;
  for (HeldBody& b : bodies_)
    if (sb::RigidBody* body = b.body.get()) body->setKinematic(b.wasKinematic);
  for (TintedSprite& s : sprites_)
    if (sb::SpriteRenderer* sprite = s.sprite.get()) sprite->color = s.color;
  bodies_.clear();
  sprites_.clear();
  if (sb::Object* mark = mark_.get()) scene().destroy(mark);
}

namespace sandbox {

sb::Object& itemRoot(sb::Object& part) {
  sb::Object* o = &part;
  while (o->parent()) o = o->parent();
  return *o;
}

bool isFrozen(const sb::Object& item) {
  const Frozen* f = item.get<Frozen>();
  return f && !f->released();
}

bool toggleFreeze(sb::Object& part) {
  sb::Object& root = itemRoot(part);
  for (Frozen* f : root.getAll<Frozen>())
    if (!f->released()) {
      f->release();
      root.scene().destroy(f);
      return false;
    }
  root.add<Frozen>();
  return true;
}

}  // namespace sandbox
