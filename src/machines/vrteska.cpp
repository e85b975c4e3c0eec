#include "machines/vrteska.h"

#include <string_view>

#include "machines/RagdollCut.h"
#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"
#include "sandbox/SharedContent.h"
#include "vocab/Vocabulary.h"

namespace {
constexpr float kRagdollKnock = 50000;
constexpr float kItemKnock = 10000;

bool isFlungItemTag(std::string_view tag) {
  return tag == vocab::kTagGun || tag == vocab::kTagSpric || tag == vocab::kTagNoz || tag == vocab::kTagSoker ||
         tag == vocab::kTagBusilica || tag == vocab::kTagBomb;
}

// The draw is 0 or 1, which becomes -1 or 1.
float side() { return static_cast<float>(2 * sb::Random::range(0, 2) - 1); }
}  // namespace

void vrteska::reflect(sb::Fields<vrteska>& f) { f.add("aSource", &vrteska::aSource).add("clip", &vrteska::clip); }

void vrteska::playHit() {
  if (sb::SoundPlayer* p = aSource.get()) {
    p->setClip(clip);
    p->play();
  }
}

void vrteska::onCollisionEnter(const sb::Collision& c) {
  if (!c.object) return;
  // Tested before the tags, so a ragdoll part gets the stronger knock whatever its tag.
  if (stick* ragdoll = machines::ragdollOfPart(c.object)) {
    const float s = side();
    // Only the part that touched is pushed; the others follow through their joints.
    if (c.rigidbody) c.rigidbody->addForce({s * kRagdollKnock, 0});
    const sb::EventSource source(object().name());
    if (ragdoll->stay) ragdoll->stayOff();
    const sandbox::SharedContent shared(scene());
    machines::playOneOf(ragdoll->object().get<sb::SoundPlayer>(), shared.stickDead());
    playHit();
  } else if (isFlungItemTag(c.object->tag())) {
    playHit();
    const float s = side();
    if (c.rigidbody) c.rigidbody->addForce({s * kItemKnock, 0});
  }
}
