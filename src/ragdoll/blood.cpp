#include "ragdoll/blood.h"

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "sandbox/KeptDead.h"

void blood::reflect(sb::Fields<blood>& f) {
  f.add("timer", &blood::timer).add("go", &blood::go).add("childrens", &blood::childrens).add("scale", &blood::scale);
}

void blood::onEnable() { go = true; }

void blood::start() {
  childrens.clear();
  for (sb::Collider* c : object().getInChildren<sb::Collider>())
    if (c->object().activeInHierarchy()) childrens.emplace_back(c);
  // A splash brought back by a load (one kept with the dead) has long burst: its droplets lie
  // where they were saved, at their sizes.
  if (timer > 0) return;
  // Each droplet gets its own size and its own push, drawn in this order, so no two splashes
  // look alike.
  for (const sb::Ref<sb::Collider>& ref : childrens) {
    sb::Collider* c = ref.get();
    if (!c) continue;
    scale = sb::Random::range(0.2f, 0.5f);
    c->object().transform().setLocalScale({scale, scale});
    const float fx = sb::Random::range(-150.0f, 150.0f);
    const float fy = sb::Random::range(-150.0f, 150.0f);
    if (auto* body = c->object().get<sb::RigidBody>()) body->addForce({fx, fy});
  }
}

void blood::update() {
  if (!go) return;
  timer += scene().time().deltaTime();
  if (timer > 2) {
    KeptDead* keeper = KeptDead::of(scene());
    if (!keeper || !keeper->keep(object(), KeptDead::Kind::Blood)) scene().destroy(&object());
  }
}
