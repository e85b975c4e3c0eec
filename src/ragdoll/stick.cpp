#include "ragdoll/stick.h"

#include <algorithm>
#include <array>

#include "platform/audio/SoundPlayer.h"
#include "platform/core/EventLog.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/BodyPlan.h"
#include "sandbox/KeptDead.h"
#include "sandbox/SharedContent.h"

namespace {

using ragdoll::kBarPerHealth;
using ragdoll::kFrozenParts;
using ragdoll::kMaxHealth;
using ragdoll::kMotorParts;
using ragdoll::kTorsoChild;

// A point of damage shrinks the bar by 1/5.7; a healed bar is kBarPerHealth wide per point.
constexpr float kDamagePerBarUnit = 5.7f;
constexpr float kRemovalDelay = 2;
constexpr float kSlowDeathTick = 1;
constexpr int kSlowDeathDamage = 2;
// Four ticks of 2 points take 8 in all: a ragdoll at 10 is left with 2 and survives, one at 8 or
// less dies.
constexpr int kSlowDeathTicks = 4;


}  // namespace

void stick::reflect(sb::Fields<stick>& f) {
  f.add("childrens", &stick::childrens).add("myCopy", &stick::myCopy).add("healthBar", &stick::healthBar);
  f.add("health", &stick::health).add("joint", &stick::joint).add("stay", &stick::stay);
  f.add("stickSkin", &stick::stickSkin).add("deathing", &stick::deathing);
  f.add("deathingTimer", &stick::deathingTimer).add("deathingCount", &stick::deathingCount);
  f.add("naocare", &stick::naocare).add("medal", &stick::medal).add("boots", &stick::boots).add("mask", &stick::mask);
  f.add("timer", &stick::timer).add("timerCount", &stick::timerCount);
}

void stick::awake() {
  // A template that names itself as its copy ends up naming the copy once spawned, and the copy
  // dies with the ragdoll. Whoever re-creates this ragdoll (the washing machine, the cannon)
  // needs the template, which outlives it.
  if (myCopy.get() == &object())
    if (sb::Object* origin = object().spawnedFrom()) myCopy = origin;
}

void stick::start() {
  // The parts never collide with one another; they still collide with everything else.
  for (const auto& a : childrens)
    for (const auto& b : childrens)
      if (a && b) a->ignore(*b);
}

void stick::update() {
  const float dt = scene().time().deltaTime();
  if (timer) {
    timerCount += dt;
    // Kept by the player's "keep the dead", it stays until deleted; its count runs on, so a
    // save or a switch back off finds it long due.
    if (timerCount > kRemovalDelay) {
      KeptDead* keeper = KeptDead::of(scene());
      if (!keeper || !keeper->keep(object(), KeptDead::Kind::Ragdoll)) scene().destroy(&object());
    }
  }
  if (deathing && stay) {
    const sb::EventSource source("slow death");
    deathingTimer += dt;
    if (deathingTimer > kSlowDeathTick) {
      deathingTimer = 0;
      ++deathingCount;
      minusHealth(kSlowDeathDamage);
      scream();
      if (health <= 0) stayOff();
      if (deathingCount >= kSlowDeathTicks) {
        deathingTimer = 0;
        deathingCount = 0;
        deathing = false;
      }
    }
  }
}

void stick::minusHealth(int minus) {
  // Not clamped at zero: a hit of 15 on a standing ragdoll with 10 makes it -5, which both the
  // damage and the death event report before stayOff sets it to 0.
  health -= minus;
  sb::emitEvent("damage", [&](sb::EventFields& f) {
    f.add("ragdoll", object().name()).add("amount", minus).add("health", health).add("source", sb::EventSource::current());
  });
  if (sb::Object* bar = healthBar.get()) {
    const sb::Vec2 s = bar->transform().localScale();
    // A hit of 2 takes about 0.35 off the width. Ten points take about 1.754, just over the full
    // bar's 1.75.
    bar->transform().setLocalScale({s.x - static_cast<float>(minus) / kDamagePerBarUnit, s.y});
  }
  if (health <= 0) stayOff();
}

void stick::minusHealthWithSound(int minus) {
  minusHealth(minus);
  scream();
}

void stick::addHealth(int addHealth) {
  // From 7, adding 5 gives 12, capped to 10. The bar is then set from the health instead of being
  // widened, so the small differences left by earlier hits do not add up.
  health = std::min(health + addHealth, kMaxHealth);
  if (sb::Object* bar = healthBar.get())
    bar->transform().setLocalScale({static_cast<float>(health) * kBarPerHealth, bar->transform().localScale().y});
}

void stick::createKrv(sb::Vec2 point) {
  sb::Object* splash = scene().spawn(sandbox::SharedContent(scene()).krvObject(), point, 0);
  if (!splash) return;
  // Puts the splash at depth 0 before it is switched on, so it becomes active already in its
  // place.
  splash->transform().setPosition(sb::Vec3{point, 0});
  splash->setActive(true);
}

void stick::stayOff() {
  // Everything below happens once per death, so further hits on a dead ragdoll send no second
  // death event.
  if (!stay) return;
  sb::emitEvent("death", [&](sb::EventFields& f) {
    f.add("ragdoll", object().name()).add("health", health).add("source", sb::EventSource::current());
  });
  health = 0;
  stay = false;
  if (sb::Object* bar = healthBar.get()) bar->setActive(false);
  for (std::size_t i : kMotorParts) {
    // A short list or an empty entry skips that part only; the others still go limp.
    sb::Collider* part = i < childrens.size() ? childrens[i].get() : nullptr;
    if (auto* hinge = part ? part->object().get<sb::HingeJoint>() : nullptr) hinge->setUseMotor(false);
  }
  for (std::size_t i : kFrozenParts) {
    sb::Collider* part = i < childrens.size() ? childrens[i].get() : nullptr;
    if (auto* body = part ? part->object().get<sb::RigidBody>() : nullptr) body->setFreezeRotation(false);
  }
}

void stick::deleteJoints() {
  // Returns early for a ragdoll already dead, so a limp body can still have its joints cut.
  stayOff();
  for (const auto& part : childrens) {
    auto* hinge = part ? part->object().get<sb::HingeJoint>() : nullptr;
    if (!hinge) continue;
    // Let go at once (later physics steps of this frame included); the component goes at the
    // end of the frame.
    hinge->setEnabled(false);
    scene().destroy(hinge);
  }
  joint = false;
  // Starts the count in update; from here on heal and revive refuse this ragdoll.
  timer = true;
}

// Unlike deleteJoints, this leaves the other hinges in place, so the rest of the body hangs
// together until the removal. A second break screams and bleeds again but does not restart the
// count, since timerCount is not reset.
void stick::BrokeJoint() {
  const sb::EventSource source("joint break");
  scream();
  if (sb::Object* torso = object().child(kTorsoChild)) createKrv(torso->transform().position().xy());
  stayOff();
  joint = false;
  timer = true;
}

// The first number picks the reference ragdoll, the second is stored in stickSkin: changeZombie1
// copies reference 2 and stores 1. The syringe compares the stored number to tell whether a look
// is already on.
void stick::changeZombie1() { copySkin(2, 1); }
void stick::changeZombie2() { copySkin(1, 2); }
void stick::changeZombie3() { copySkin(3, 3); }

void stick::copySkin(int reference, int skin) {
  const sb::Object* model = sandbox::SharedContent(scene()).zombieReal(reference);
  const stick* look = model ? model->get<stick>() : nullptr;
  if (!look) return;
  // Only the look changes: health, state, joints and wearables stay as they are.
  for (std::size_t i = 0; i < childrens.size() && i < look->childrens.size(); ++i) {
    sb::Collider* mine = childrens[i].get();
    sb::Collider* theirs = look->childrens[i].get();
    auto* to = mine ? mine->object().get<sb::SpriteRenderer>() : nullptr;
    auto* from = theirs ? theirs->object().get<sb::SpriteRenderer>() : nullptr;
    if (to && from) to->sprite = from->sprite;
  }
  stickSkin = skin;
}

void stick::scream() {
  const sandbox::SharedContent shared(scene());
  auto* voice = object().get<sb::SoundPlayer>();
  if (!shared.present() || !voice) return;
  const auto r = static_cast<std::size_t>(sb::Random::range(0, 2));
  // With fewer clips than the drawn index needs, the ragdoll stays silent instead of reading past
  // the end.
  if (r >= shared.stickDead().size()) return;
  voice->setClip(shared.stickDead()[r]);
  voice->play();
}
