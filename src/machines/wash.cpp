#include "machines/wash.h"

#include "machines/RagdollCut.h"
#include "platform/core/EventLog.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"
#include "sandbox/display.h"
#include "sandbox/stickPress.h"
#include "vocab/Vocabulary.h"

namespace {
constexpr float kThrowHeight = 1.5f;
constexpr float kThrowSide = 30000, kThrowUp = 20000;

// True when `inner` is `outer` or lies below it.
bool within(const sb::Object* inner, const sb::Object* outer) {
  for (const sb::Object* o = inner; o; o = o->parent())
    if (o == outer) return true;
  return false;
}
}  // namespace

void wash::reflect(sb::Fields<wash>& f) {
  f.add("aSource", &wash::aSource).add("clip", &wash::clip).add("clipDeath", &wash::clipDeath);
  f.add("washGo", &wash::washGo).add("timer", &wash::timer).add("stickCopy", &wash::stickCopy);
}

bool wash::held() const {
  const auto* p = object().get<stickPress>();
  return p && p->press;
}

void wash::onCollisionEnter(const sb::Collision& c) {
  if (held() || washGo || !c.object) return;
  display* d = scene().onMainCamera<display>();
  sb::Object* dragged = d ? d->pressedInst.get() : nullptr;
  if (!dragged || !vocab::isBodyPartTag(dragged->tag())) return;
  sb::Object* root = dragged->parent();
  if (!root || c.object->parent() != root) return;
  stick* ragdoll = root->get<stick>();
  sb::Object* copy = ragdoll ? ragdoll->myCopy.get() : nullptr;
  if (!copy || within(copy, root)) return;  // nothing would come back out

  stickCopy = copy;
  scene().destroy(root);
  if (auto* press = dragged->get<stickPress>()) press->press = false;
  d->pressedInst = nullptr;
  // The pointer anchor lets go too, as when the delete zone takes what it holds.
  if (sb::Object* anchor = d->mouseHinge.get())
    if (auto* hinge = anchor->get<sb::HingeJoint>()) hinge->setConnectedBody(nullptr);
  washGo = true;
}

void wash::update() {
  if (!washGo) return;
  timer += scene().time().deltaTime();
  if (timer <= kWashTime) return;
  timer = 0;
  eject();
  washGo = false;
}

void wash::throwOut(sb::Object& copy, sb::Vec2 force) {
  // On the head, the part the player grabs, as the cannon pushes its ragdoll; the neck is made to
  // hold it and the rest of the body follows.
  sb::Object* head = copy.child(0);
  if (auto* body = head ? head->get<sb::RigidBody>() : nullptr) body->addForce(force);
}

void wash::eject() {
  const int a = sb::Random::range(0, 2);
  const sb::Vec2 here = transform().position().xy();
  sb::Object* copy = machines::spawnAt(stickCopy.get(), here.x, here.y + kThrowHeight);
  if (!copy) return;
  stick* ragdoll = copy->get<stick>();
  const sb::EventSource source(object().name());
  if (ragdoll) ragdoll->stayOff();
  throwOut(*copy, {static_cast<float>(2 * a - 1) * kThrowSide, kThrowUp});
  if (ragdoll) ragdoll->myCopy = stickCopy;
  machines::playOneOf(copy->get<sb::SoundPlayer>(), clipDeath);
  if (display* d = scene().onMainCamera<display>()) d->globalList.emplace_back(copy);
  if (sb::SoundPlayer* own = aSource.get()) own->play();
}
