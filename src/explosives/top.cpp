#include "explosives/top.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/EventLog.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"
#include "sandbox/display.h"
#include "sandbox/stickPress.h"
#include "vocab/Vocabulary.h"

void top::reflect(sb::Fields<top>& f) {
  f.add("aSource", &top::aSource).add("clip", &top::clip).add("clipDeath", &top::clipDeath);
  f.add("topGo", &top::topGo).add("timer", &top::timer).add("timerCount", &top::timerCount);
  f.add("stickCopy", &top::stickCopy).add("dim", &top::dim).add("explosion", &top::explosion);
}

void top::onCollisionEnter(const sb::Collision& c) {
  if (topGo) return;
  // A cannon that is itself being held does not load.
  if (const auto* own = object().get<stickPress>(); own && own->press) return;
  display* d = scene().onMainCamera<display>();
  sb::Object* held = d ? d->pressedInst.get() : nullptr;
  if (!held || !vocab::isBodyPartTag(held->tag())) return;
  // Only the ragdoll the player is dragging goes in, not one that merely falls on the cannon.
  sb::Object* root = held->parent();
  // Comparing the parents lets any part of the dragged ragdoll set off the loading, not just the
  // part that is held.
  if (!c.object || !root || c.object->parent() != root) return;
  stick* ragdoll = root->get<stick>();
  if (!ragdoll || !ragdoll->myCopy) return;
  // Taken before the ragdoll is destroyed, because the shot spawns from this template. The drag is
  // ended as well, so that display no longer points at a part of the destroyed ragdoll.
  stickCopy = ragdoll->myCopy;
  if (auto* grip = held->get<stickPress>()) grip->press = false;
  d->pressedInst = nullptr;
  scene().destroy(root);
  topGo = true;
  timer = 0;
  timerCount = 0;
}

void top::update() {
  if (!topGo) return;
  const float dt = scene().time().deltaTime();
  timerCount += dt;
  // smoke() sets the clock back to zero and drops the excess, so the gap between puffs is 0.4 s
  // plus up to one frame.
  if (timerCount > kPuffInterval) smoke();
  timer += dt;
  if (timer > kLoadedTime) fire();
}

void top::smoke() {
  const sb::Vec2 at = transform().position().xy() + kSmokeOffset;
  for (int i = 0; i < 2; ++i) {
    const sb::Vec2 jitter{sb::Random::range(-kSmokeSpread.x, kSmokeSpread.x),
                          sb::Random::range(-kSmokeSpread.y, kSmokeSpread.y)};
    if (sb::Object* puff = scene().spawn(dim, at + jitter, 0)) puff->setActive(true);
  }
  timerCount = 0;
}

void top::fire() {
  timer = 0;
  topGo = false;
  if (sb::SoundPlayer* bang = aSource.get()) {
    bang->setClip(clip);
    bang->play();
  }
  const sb::Vec2 origin = transform().position().xy();
  sb::Object* copy = scene().spawn(stickCopy, origin + kMuzzle, 0);
  if (copy) {
    copy->transform().rotateAround(origin, transform().rotation() + kMuzzleTilt);
    copy->setActive(true);
    if (stick* ragdoll = copy->get<stick>()) {
      const sb::EventSource source(object().name());
      ragdoll->stayOff();
      ragdoll->myCopy = stickCopy;
    }
    const sb::Vec2 toCopy = copy->transform().position().xy() - origin;
    const float length = toCopy.length();
    sb::Object* head = copy->child(0);
    auto* body = head ? head->get<sb::RigidBody>() : nullptr;
    if (body && length > 0) body->addForce(toCopy * (kShotForce / length));
    const auto r = static_cast<std::size_t>(sb::Random::range(0, 2));
    if (auto* voice = copy->get<sb::SoundPlayer>(); voice && r < clipDeath.size()) {
      voice->setClip(clipDeath[r]);
      voice->play();
    }
    if (display* d = scene().onMainCamera<display>()) d->globalList.emplace_back(copy);
  }
  if (sb::Object* flash = scene().spawn(explosion, origin + kFlashOffset, 0)) {
    flash->transform().setLocalScale({kFlashScale, kFlashScale});
    flash->setActive(true);
  }
}
