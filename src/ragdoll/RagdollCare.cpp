#include "ragdoll/RagdollCare.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/BodyPlan.h"
#include "ragdoll/StandingHold.h"
#include "ragdoll/stick.h"
#include "sandbox/ItemMenu.h"

namespace ragdoll {
namespace {

// How far below the torso a floor to stand on is looked for.
constexpr float kFloorSearch = 50;

// The lowest point of a part's collider in its ragdoll's own space; parts stand unturned there.
float bottomOf(const sb::Collider& c) {
  const float y = c.object().transform().localPosition().y + c.offset().y;
  switch (c.shape()) {
    case sb::Collider::Shape::Circle: return y - c.radius();
    case sb::Collider::Shape::Box:
    case sb::Collider::Shape::Capsule: return y - c.size().y / 2;
    case sb::Collider::Shape::Polygon: break;
  }
  float lowest = std::numeric_limits<float>::infinity();
  for (sb::Vec2 p : c.points()) lowest = std::min(lowest, y + p.y);
  return std::isfinite(lowest) ? lowest : y;
}

// The template's standing figure, put with its soles on whatever lies under the torso now (the
// ragdoll's own parts do not count) or, with nothing below, with the torso where it is. Empty
// when the ragdoll has no template of the same build to take it from.
std::vector<StandingHold::Pose> standingPose(stick& s) {
  const sb::Object* model = s.myCopy.get();
  const stick* plan = model ? model->get<stick>() : nullptr;
  if (!plan || plan == &s || plan->childrens.size() != s.childrens.size()) return {};
  for (const auto& c : plan->childrens)
    if (!c) return {};
  sb::Collider* torso = kTorsoChild < s.childrens.size() ? s.childrens[kTorsoChild].get() : nullptr;
  sb::RigidBody* torsoBody = torso ? torso->attachedRigidbody() : nullptr;
  if (!torsoBody) return {};

  const sb::Vec2 torsoNow = torsoBody->position();
  sb::Vec2 origin = torsoNow - plan->childrens[kTorsoChild]->object().transform().localPosition().xy();
  float soles = std::numeric_limits<float>::infinity();
  for (const auto& c : plan->childrens) soles = std::min(soles, bottomOf(*c));
  sb::RayHit floor;
  if (s.scene().system<sb::PhysicsWorld>().rayCast(torsoNow + sb::Vec2{0, 0.5f},
                                                    torsoNow - sb::Vec2{0, kFloorSearch}, torsoBody, floor))
    origin.y = floor.point.y - soles;

  std::vector<StandingHold::Pose> pose;
  for (const auto& c : plan->childrens) {
    const sb::Transform& t = c->object().transform();
    pose.push_back({origin + t.localPosition().xy(), t.localRotation()});
  }
  return pose;
}

// Rebuilds the standing figure and holds it there for a moment (see StandingHold).
void standUp(stick& s) {
  std::vector<StandingHold::Pose> pose = standingPose(s);
  if (pose.empty()) return;
  StandingHold* hold = s.object().get<StandingHold>();
  if (!hold) hold = &s.object().add<StandingHold>();
  hold->pose = std::move(pose);
  hold->timeLeft = StandingHold::kHoldTime;
  hold->apply();
}

}  // namespace

bool heal(stick& s) {
  if (s.timer || !s.stay) return false;
  // Without this, a slow death under way would go on taking health after the heal.
  s.deathing = false;
  s.addHealth(kMaxHealth);
  return true;
}

bool revive(stick& s) {
  if (s.timer || !s.joint) return false;
  if (!s.stay) {
    for (std::size_t i : kMotorParts) {
      sb::Collider* part = i < s.childrens.size() ? s.childrens[i].get() : nullptr;
      if (auto* hinge = part ? part->object().get<sb::HingeJoint>() : nullptr) hinge->setUseMotor(true);
    }
    for (std::size_t i : kFrozenParts) {
      sb::Collider* part = i < s.childrens.size() ? s.childrens[i].get() : nullptr;
      if (auto* body = part ? part->object().get<sb::RigidBody>() : nullptr) body->setFreezeRotation(true);
    }
    s.stay = true;
    s.deathingTimer = 0;
    s.health = 0;
    if (sb::Object* bar = s.healthBar.get()) bar->setActive(true);
  }
  // Motors and stiff legs keep whatever pose they start from: a body revived where it lay, or
  // bent by a drag, would stay folded, so the standing figure is rebuilt first.
  standUp(s);
  return heal(s);
}

void provideMenuActions(sb::Scene& scene) {
  auto actions = std::make_shared<sandbox::ItemMenuActions>();
  actions->isRagdoll = [](sb::Object& root) { return root.get<stick>() != nullptr; };
  actions->heal = [](sb::Object& root) {
    stick* s = root.get<stick>();
    return s && heal(*s);
  };
  actions->revive = [](sb::Object& root) {
    stick* s = root.get<stick>();
    return s && revive(*s);
  };
  scene.provide(std::move(actions));
}

}  // namespace ragdoll
