#include "blast/Blast.h"

#include <algorithm>
#include <vector>

#include "blast/bureExplode.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/EventLog.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"
#include "sandbox/display.h"
#include "vocab/Vocabulary.h"

namespace explosives {

namespace {

void startSlowMotion(sb::Scene& scene) {
  // Without the scene controller nothing would ever bring normal time back, so there is no
  // slow motion at all then. A second blast while slowed leaves the running count alone.
  display* d = scene.onMainCamera<display>();
  if (!d) return;
  scene.time().setTimeScale(kSlowTimeScale);
  scene.time().setFixedDeltaTime(scene.time().timeScale() * sb::Time::kDefaultFixedDeltaTime);
  d->slowMotionGo = true;
}

// Only ragdolls spawned from the three ragdoll templates count: one placed in the scene
// beforehand is pushed like any other body.
stick* ragdollOf(const sb::Object& part) {
  const sb::Object* root = part.parent();
  if (!root || !vocab::isRagdollCopyName(root->name())) return nullptr;
  return root->get<stick>();
}

void bleed(sb::Scene& scene, const BlastRow& row, const BlastInputs& in, stick& ragdoll, sb::Vec2 at) {
  if (row.blood == BloodRule::CreateKrv) {
    ragdoll.createKrv(at);
    return;
  }
  if (sb::Object* splash = scene.spawn(in.bloodTemplate, at, 0)) splash->setActive(true);
}

sb::Object* showEffect(sb::Scene& scene, const BlastRow& row, const BlastInputs& in) {
  sb::Object* effect = scene.spawn(in.effect, in.centre, 0);
  if (!effect) return nullptr;
  if (row.effectScale) effect->transform().setLocalScale({*row.effectScale, *row.effectScale});
  effect->setActive(true);
  return effect;
}

}  // namespace

bool isBloodSplash(const sb::Object& o) {
  if (o.name() == vocab::kBloodClone) return true;
  const sb::Object* parent = o.parent();
  return parent && parent->name() == vocab::kBloodClone;
}

sb::Object* blast(sb::Scene& scene, const BlastRow& row, const BlastInputs& in) {
  const std::string_view selfName = in.self ? std::string_view(in.self->name()) : std::string_view();
  sb::emitEvent("blast", [&](sb::EventFields& f) { f.add("row", row.name).add("point", in.centre).add("source", selfName); });
  const sb::EventSource source(selfName.empty() ? row.name : selfName);
  if (row.slowMotion) startSlowMotion(scene);

  const std::optional<float> push = row.push.forSource(in.self ? std::string_view(in.self->name()) : std::string_view());
  if (auto* world = scene.findSystem<sb::PhysicsWorld>()) {
    // The query's pointers last for this call; spawning blood below adds colliders but frees
    // none, and Refs make that certain.
    std::vector<sb::Ref<sb::Collider>> hits;
    for (sb::Collider* c : world->overlapCircle(in.centre, row.radius)) hits.emplace_back(c);
    for (const sb::Ref<sb::Collider>& hit : hits) {
      sb::Collider* collider = hit.get();
      if (!collider) continue;
      sb::Object& o = collider->object();
      if (isBloodSplash(o)) continue;
      if (&o != in.self && std::find(row.chainNames.begin(), row.chainNames.end(), o.name()) != row.chainNames.end())
        if (auto* barrel = o.get<bureExplode>()) barrel->exp = 1;  // a primed barrel is pushed too
      auto* body = o.get<sb::RigidBody>();
      if (!body) continue;
      if (stick* ragdoll = ragdollOf(o); ragdoll && ragdoll->stay) {
        ragdoll->health = 0;
        ragdoll->stayOff();
        bleed(scene, row, in, *ragdoll, o.transform().position().xy());
      }
      // The same push at any distance; a body exactly at the centre has no direction to go.
      if (push) body->addForce((body->position() - in.centre).normalized() * *push);
    }
  }

  if (in.sound) {
    if (in.clip) in.sound->setClip(*in.clip);
    in.sound->play();
  }
  return showEffect(scene, row, in);
}

}  // namespace explosives
