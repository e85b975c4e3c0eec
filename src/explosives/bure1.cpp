#include "explosives/bure1.h"

#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "ragdoll/stick.h"
#include "vocab/Vocabulary.h"

void bure1::reflect(sb::Fields<bure1>& f) {
  f.add("timerCount", &bure1::timerCount).add("dim", &bure1::dim).add("aSource", &bure1::aSource);
  f.add("clip", &bure1::clip);
}

void bure1::update() {
  timerCount += scene().time().deltaTime();
  if (timerCount <= kPuffInterval) return;
  const sb::Vec2 at = transform().position().xy();
  for (int i = 0; i < 2; ++i) {
    const sb::Vec2 offset{sb::Random::range(-kPuffSpreadX, kPuffSpreadX), sb::Random::range(-kPuffSpreadY, kPuffSpreadY)};
    if (sb::Object* puff = scene().spawn(dim, at + offset, 0)) puff->setActive(true);
  }
  // Starting again from zero drops any overshoot, so a 2 s frame gives one pair of puffs, not
  // three.
  timerCount = 0;
}

void bure1::onTriggerEnter(sb::Collider& other) {
  // Like the blasts, the fumes know a ragdoll only by its copy name.
  const sb::Object* root = other.object().parent();
  if (!root || !vocab::isRagdollCopyName(root->name())) return;
  stick* ragdoll = root->get<stick>();
  if (!ragdoll || !ragdoll->stay) return;
  // A named local, so it lives until the function ends and spans both the health change and
  // stayOff().
  const sb::EventSource source(object().name());
  ragdoll->health = 0;
  const auto r = static_cast<std::size_t>(sb::Random::range(0, 2));
  // A missing player or clip costs only the scream; the ragdoll still falls.
  if (sb::SoundPlayer* voice = aSource.get(); voice && r < clip.size()) {
    voice->setClip(clip[r]);
    voice->play();
  }
  ragdoll->stayOff();
}
