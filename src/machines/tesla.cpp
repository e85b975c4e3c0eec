#include "machines/tesla.h"

#include "machines/RagdollCut.h"
#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/stick.h"
#include "sandbox/SharedContent.h"
#include "vocab/Vocabulary.h"

namespace {
constexpr float kKick = 30000;
constexpr int kCoilSparks = 4;
// The sparks play about the coil's top, 1 unit above its origin.
constexpr float kCoilTop = 1;
// Half-widths: offsets are drawn from minus to plus these, so the coil's sparks cover 3 units by
// 0.8.
constexpr float kCoilSpreadX = 1.5f, kCoilSpreadY = 0.4f, kPartSpreadX = 0.5f;
constexpr int kSparkLooks = 4;
}  // namespace

void tesla::reflect(sb::Fields<tesla>& f) {
  f.add("aSource", &tesla::aSource).add("clip", &tesla::clip).add("stickClip", &tesla::stickClip);
  f.add("struja", &tesla::struja);
}

void tesla::onTriggerEnter(sb::Collider& other) {
  // An area effect: only ragdolls spawned from the three templates count, tags aside.
  sb::Object& part = other.object();
  sb::Object* root = part.parent();
  if (!root || !vocab::isRagdollCopyName(root->name())) return;
  stick* ragdoll = root->get<stick>();
  if (!ragdoll) return;
  const sb::EventSource source(object().name());
  // Written without looking at the old value, so a ragdoll already at 0 goes through the rest
  // again.
  ragdoll->health = 0;
  // The upper bound is left out, so a is 0 or 1 and 2 * a - 1 is -1 or 1: the kick is 30000 along
  // x either way.
  const int a = sb::Random::range(0, 2);
  if (auto* body = part.get<sb::RigidBody>()) body->addForce({static_cast<float>(2 * a - 1) * kKick, 0});
  if (ragdoll->stay) ragdoll->stayOff();
  const sb::Vec2 coil = transform().position().xy();
  for (int i = 0; i < kCoilSparks; ++i) {
    const float u = sb::Random::range(-kCoilSpreadX, kCoilSpreadX);
    const float v = sb::Random::range(-kCoilSpreadY, kCoilSpreadY);
    spark({coil.x + u, coil.y + kCoilTop + v});
  }
  const sb::Vec2 at = part.transform().position().xy();
  const float w = sb::Random::range(-kPartSpreadX, kPartSpreadX);
  spark({at.x + w, at.y});
  machines::playOneOf(root->get<sb::SoundPlayer>(), stickClip);
  if (sb::SoundPlayer* zap = aSource.get()) {
    zap->setClip(clip);
    zap->play();
  }
}

void tesla::spark(sb::Vec2 at) {
  // Both draws come before the template check, so a coil without a template uses up as many random
  // numbers as one with it.
  const float angle = sb::Random::range(0.0f, 360.0f);
  const int k = sb::Random::range(0, kSparkLooks);
  if (!struja) return;
  sb::Object* s = scene().spawn(struja.get(), at, angle);
  if (!s) return;
  const sandbox::SharedContent shared(scene());
  auto* look = s->get<sb::SpriteRenderer>();
  // If the shared list is shorter than the drawn index, the spark keeps the picture it was spawned
  // with.
  if (look && static_cast<std::size_t>(k) < shared.strujaEffects().size())
    look->sprite = shared.strujaEffects()[static_cast<std::size_t>(k)];
  s->setActive(true);
}
