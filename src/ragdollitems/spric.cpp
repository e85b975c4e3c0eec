#include "ragdollitems/spric.h"

#include <cmath>

#include "platform/audio/SoundPlayer.h"
#include "platform/core/EventLog.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "ragdoll/Aim.h"
#include "ragdoll/stick.h"
#include "vocab/Vocabulary.h"
#include "sandbox/stickPress.h"

namespace {

// The sprite is drawn needle down; turning by a quarter more than the aim angle brings the
// local negative y axis onto the aim direction.
constexpr float kNeedleTurn = 90;

}  // namespace

void spric::reflect(sb::Fields<spric>& f) {
  f.add("spricNumber", &spric::spricNumber)
      .add("spricSound", &spric::spricSound)
      .add("rot_z", &spric::rot_z)
      .add("diff", &spric::diff);
}

bool spric::held() const {
  const auto* p = object().get<stickPress>();
  return p && p->press;
}

void spric::fixedUpdate() {
  if (!held()) return;
  ragdoll::aimAtNearestTorso(*this, rot_z, diff, kNeedleTurn);
}

void spric::onCollisionEnter(const sb::Collision& c) {
  sb::Object* touched = c.object ? c.object : (c.collider ? &c.collider->object() : nullptr);
  if (!touched || !vocab::isBodyPartTag(touched->tag()) || !held()) return;
  sb::Object* root = touched->parent();
  if (stick* ragdoll = root ? root->get<stick>() : nullptr) inject(*ragdoll, c.point);
  // Every touch sounds, whether or not the injection took.
  if (auto* sound = object().get<sb::SoundPlayer>()) {
    sound->setClip(spricSound);
    sound->play();
  }
}

void spric::inject(stick& ragdoll, sb::Vec2 point) const {
  const sb::EventSource source(object().name());
  switch (spricNumber) {
    case 1:
      if (!ragdoll.stay) return;
      ragdoll.scream();
      ragdoll.stayOff();
      ragdoll.createKrv(point);
      return;
    case 2:
      if (ragdoll.stickSkin == 1) return;
      ragdoll.changeZombie1();
      ragdoll.createKrv(point);
      return;
    case 3:
      if (ragdoll.stickSkin == 2) return;
      ragdoll.changeZombie2();
      ragdoll.createKrv(point);
      return;
    case 4:
      if (ragdoll.stickSkin == 3) return;
      ragdoll.changeZombie3();
      ragdoll.createKrv(point);
      return;
    case 5:
      if (!ragdoll.joint) return;
      ragdoll.scream();
      ragdoll.createKrv(point);
      ragdoll.deleteJoints();
      return;
    case 6:
      // One slow death at a time; a new one may start once the last has run its ticks.
      if (!ragdoll.stay || ragdoll.deathing) return;
      ragdoll.deathing = true;
      ragdoll.createKrv(point);
      return;
    default:
      return;
  }
}
