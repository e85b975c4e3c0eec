#include "machines/RagdollCut.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"
#include "sandbox/SharedContent.h"
#include "vocab/Vocabulary.h"

namespace machines {
namespace {
constexpr float kFlingUnit = 1000;
}

stick* ragdollOfPart(const sb::Object* touched) {
  if (!touched || !vocab::isBodyPartTag(touched->tag())) return nullptr;
  sb::Object* root = touched->parent();
  return root ? root->get<stick>() : nullptr;
}

bool cutApart(stick& ragdoll, CutParts parts, bool fling) {
  if (!ragdoll.joint) return false;
  sb::Scene& scene = ragdoll.scene();
  for (std::size_t i = 0; i < ragdoll.childrens.size(); ++i) {
    // With five parts, 0, 2 and 4 are freed, while 1 and 3 keep their hinges and get no fling.
    if (parts == CutParts::EvenOnly && i % 2 != 0) continue;
    sb::Collider* part = ragdoll.childrens[i].get();
    if (!part) continue;
    if (auto* hinge = part->object().get<sb::HingeJoint>()) {
      // Let go at once, for the physics steps still to come this frame; the component itself
      // goes at the end of the frame.
      hinge->setEnabled(false);
      scene.destroy(hinge);
    }
    if (!fling) continue;
    // The upper bounds are not drawn, so a runs from -2 to 1 and b from 0 to 2. Both are drawn
    // before the body is looked up, so a part without one still uses up two random numbers.
    const int a = sb::Random::range(-2, 2);
    const int b = sb::Random::range(0, 3);
    if (auto* body = part->object().get<sb::RigidBody>())
      body->addForce({kFlingUnit * static_cast<float>(a), kFlingUnit * static_cast<float>(b)});
  }
  ragdoll.stayOff();
  ragdoll.joint = false;
  ragdoll.timer = true;
  return true;
}

bool beamCut(sb::Object& touched, CutParts parts, sb::SoundPlayer* voice) {
  stick* ragdoll = ragdollOfPart(&touched);
  if (!ragdoll || !ragdoll->joint) return false;
  const sandbox::SharedContent shared(touched.scene());
  const sb::Vec3 at = touched.transform().position();
  cutApart(*ragdoll, parts, true);
  spawnAt(shared.krvObject(), at.x, at.y);
  playOneOf(voice, shared.stickDead());
  return true;
}

void playOneOf(sb::SoundPlayer* player, const std::vector<sb::AudioClip>& clips) {
  const auto r = static_cast<std::size_t>(sb::Random::range(0, 2));
  if (!player || r >= clips.size()) return;
  player->setClip(clips[r]);
  player->play();
}

sb::Object* spawnAt(const sb::Object* original, float x, float y, float rotation) {
  if (!original) return nullptr;
  // The copy goes into the template's own scene, so callers need not pass one.
  sb::Object* copy = original->scene().spawn(original, {x, y}, rotation);
  if (copy) copy->setActive(true);
  return copy;
}

}  // namespace machines
