#include "explosives/tank.h"

#include <cmath>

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
#include "vocab/Vocabulary.h"

void tank::reflect(sb::Fields<tank>& f) { f.add("clicks", &tank::clicks).add("coinCopy", &tank::coinCopy); }

void tank::increaseClick() {
  // The press that reaches the limit both drops the coins and restarts the count.
  if (++clicks < kPressesPerDrop) return;
  clicks = 0;
  display* d = scene().onMainCamera<display>();
  const sb::Vec2 at = transform().position().xy();
  const int coins = sb::Random::range(1, 4);
  for (int i = 0; i < coins; ++i) {
    sb::Object* coin = scene().spawn(coinCopy, at, 0);
    // If one coin cannot be spawned the rest are not tried; the count has already been reset.
    if (!coin) return;
    coin->setActive(true);
    if (d) d->globalList.emplace_back(coin);
    if (auto* body = coin->get<sb::RigidBody>())
      body->addForce({sb::Random::range(-kCoinScatter, kCoinScatter), sb::Random::range(0.0f, kCoinScatter)});
  }
}

void tank::onCollisionEnter(const sb::Collision& c) {
  sb::Object* touched = c.object;
  if (!touched || !vocab::isBodyPartTag(touched->tag())) return;
  const auto* body = object().get<sb::RigidBody>();
  if (!body) return;
  const sb::Vec2 v = body->velocity();
  if (std::abs(v.y) <= kLethalVertical && std::abs(v.x) <= kLethalHorizontal) return;
  sb::Object* root = touched->parent();
  stick* ragdoll = root ? root->get<stick>() : nullptr;
  if (!ragdoll || !ragdoll->stay) return;
  if (display* d = scene().onMainCamera<display>()) {
    const auto r = static_cast<std::size_t>(sb::Random::range(0, 2));
    auto* voice = root->get<sb::SoundPlayer>();
    if (voice && r < d->stickDead.size()) {
      voice->setClip(d->stickDead[r]);
      voice->play();
    }
  }
  const sb::EventSource source(object().name());
  ragdoll->stayOff();
  ragdoll->createKrv(touched->transform().position().xy());
}
