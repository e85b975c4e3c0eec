/*
 * Reverses a slow death or a death on a stick and hands both operations to the item menu as
 * callbacks. revive mirrors stick::stayOff by walking the same two part tables, so a change to
 * what dying switches off needs a matching change here.
 */
#include "ragdoll/RagdollCare.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/BodyPlan.h"
#include "ragdoll/stick.h"
#include "sandbox/ItemMenu.h"

namespace ragdoll {

bool heal(stick& s) {
  if (s.timer || !s.stay) return false;
  // Without this, a slow death under way would go on taking health after the heal.
  s.deathing = false;
  s.addHealth(kMaxHealth);
  return true;
}

bool revive(stick& s) {
  if (s.timer || !s.joint) return false;
  if (s.stay) return heal(s);
  for (std::size_t i : kMotorParts) {
    sb::Collider* part = i < s.childrens.size() ? s.childrens[i].get() : nullptr;
    if (auto* hinge = part ? part->object().get<sb::HingeJoint>() : nullptr) hinge->setUseMotor(true);
  }
  for (std::size_t i : kFrozenParts) {
    sb::Collider* part = i < s.childrens.size() ? s.childrens[i].get() : nullptr;
    if (auto* body = part ? part->object().get<sb::RigidBody>() : nullptr) body->setFreezeRotation(true);
  }
  s.stay = true;
  s.deathing = false;
  s.deathingTimer = 0;
  // Hits on a dead ragdoll keep lowering its health below zero. From -5, addHealth(10) would reach
  // only 5; from 0 it reaches 10.
  s.health = 0;
  if (sb::Object* bar = s.healthBar.get()) bar->setActive(true);
  s.addHealth(kMaxHealth);
  return true;
}

void registerRagdollMenuActions() {
  sandbox::ItemMenuActions actions;
  actions.isRagdoll = [](sb::Object& root) { return root.get<stick>() != nullptr; };
  actions.heal = [](sb::Object& root) {
    stick* s = root.get<stick>();
    return s && heal(*s);
  };
  actions.revive = [](sb::Object& root) {
    stick* s = root.get<stick>();
    return s && revive(*s);
  };
  sandbox::setItemMenuActions(std::move(actions));
}

}  // namespace ragdoll
