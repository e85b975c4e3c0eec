// One physics step, in the order the game relies on: joints and moves due are set up, Box2D
// steps, poses go back into the transforms, overloaded joints break, then (with the world
// unlocked) the break callbacks and the buffered contact and trigger events are delivered.
#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/core/EventLog.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace sb::physics {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Calls `call` on every live component of o that overrides `hook`, in component order. The
// object is looked up again after each call: a callback may add components (the list grows).
template <class F>
void deliverTo(Object* o, std::uint32_t hook, F&& call) {
  Ref<Object> ref(o);
  for (std::size_t i = 0;; ++i) {
    Object* obj = ref.get();
    if (!obj || i >= obj->components().size()) return;
    Component* c = obj->components()[i].get();
    if ((c->type().hooks & hook) && c->isActiveAndEnabled()) call(*c);
  }
}

// Hands one buffered event to one component. The other side is looked up again: an earlier
// callback may have destroyed it.
void deliverContact(Component& c, const ContactEvent& e) {
  Collider* other = e.other.get();
  if (!other) return;
  switch (e.kind) {
    case ContactEvent::TriggerEnter: c.onTriggerEnter(*other); return;
    case ContactEvent::TriggerStay: c.onTriggerStay(*other); return;
    case ContactEvent::CollisionEnter:
    case ContactEvent::CollisionStay: break;
  }
  Collision col;
  col.collider = other;
  col.rigidbody = other->attachedRigidbody();
  col.object = col.rigidbody ? &col.rigidbody->object() : &other->object();
  col.ownCollider = e.self.get();
  col.point = e.point;
  col.normal = e.normal;
  col.relativeVelocity = e.relativeVelocity;
  if (e.kind == ContactEvent::CollisionEnter) c.onCollisionEnter(col);
  else c.onCollisionStay(col);
}

}  // namespace

void WorldImpl::step(float dt) {
  if (!stepBefore(dt)) return;
  stepInside(dt);
  stepAfter(dt);
}

bool WorldImpl::stepBefore(float dt) {
  assert(!inStep && "the physics world does not step from inside its own callbacks");
  if (!(dt > 0)) return false;
  inStep = true;
  stepStarted = std::chrono::steady_clock::now();
  makePendingJoints();
  startMoves(dt);
  ++stepIndex;
  events.clear();
  return true;
}

void WorldImpl::stepInside(float dt) {
  lastStepSwept = continuousDue(dt);
  world.SetContinuousPhysics(lastStepSwept);
  world.Step(dt, kVelocityIterations, kPositionIterations);
  clearQueuedForces();
  finishMoves();
  writeBackPoses();
}

void WorldImpl::stepAfter(float dt) {
  const std::vector<Ref<Joint>> broken = breakOverloadedJoints(dt);
  collectStayEvents();
  lastStepMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stepStarted).count();
  inStep = false;
  // Callbacks, with the world unlocked. Everything is looked up again through Refs: any
  // callback may destroy, disable or spawn things.
  deliverJointBreaks(broken);
  deliverContacts();
}

void WorldImpl::makePendingJoints() {
  if (pendingJoints.empty()) return;
  std::vector<Joint*> waiting;
  auto due = std::move(pendingJoints);
  pendingJoints.clear();
  for (Joint* j : due) {
    j->pending_ = false;
    if (!j->tryMake()) waiting.push_back(j);
  }
  for (Joint* j : waiting) queueJoint(*j);
}

void WorldImpl::startMoves(float dt) {
  // The velocity that lands on the target in exactly this step.
  for (RigidBody* rb : moves) {
    if (!rb->moveQueued_) continue;
    rb->moveQueued_ = false;
    rb->moveActive_ = true;
    b2Vec2 v = (1.0f / dt) * (toB2(rb->moveTarget_) - rb->body_->GetPosition());
    rb->body_->SetLinearVelocity(v);
    rb->body_->SetAwake(true);
  }
}

void WorldImpl::finishMoves() {
  if (moves.empty()) return;
  for (RigidBody* rb : moves) {
    rb->moveActive_ = false;
    rb->body_->SetLinearVelocity(b2Vec2(0, 0));
    // Box2D caps one step's travel (b2_maxTranslation); a fast pointer still lands on target.
    // Only kinematic bodies: a dynamic one stopped by a wall must not be put through it.
    if (rb->body_->GetType() == b2_kinematicBody &&
        b2DistanceSquared(rb->body_->GetPosition(), toB2(rb->moveTarget_)) > 1e-8f)
      rb->body_->SetTransform(toB2(rb->moveTarget_), rb->body_->GetAngle());
  }
  moves.clear();
}

void WorldImpl::writeBackPoses() {
  // Parents before children: a child's local pose is worked out from its parent's new one.
  if (bodiesDirty) {
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const BodyEntry& e) { return !e.body; }),
                 bodies.end());
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](const BodyEntry& a, const BodyEntry& b) { return a.depth < b.depth; });
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i].rb->listIndex_ = static_cast<int>(i);
    bodiesDirty = false;
  }
  if (!anyAwake) return;
  for (BodyEntry& e : bodies) {
    const b2Transform& xf = e.body->GetTransform();
    const float angle = e.body->GetAngle();
    if (xf.p.x == e.x && xf.p.y == e.y && angle == e.angle) continue;
    e.x = xf.p.x;
    e.y = xf.p.y;
    e.angle = angle;
    e.transform->setWorldPoseFromPhysics({xf.p.x, xf.p.y}, angle * kRadToDeg);
  }
}

std::vector<Ref<Joint>> WorldImpl::breakOverloadedJoints(float dt) {
  std::vector<Ref<Joint>> broken;
  if (breakable.empty() || !anyAwake) return broken;
  const float invDt = 1.0f / dt;
  // Found first, broken after: breaking takes a joint out of the list being walked. A joint
  // between two sleeping bodies was not solved this step, and held at the last one it was.
  for (Joint* j : breakable) {
    b2Joint* b = j->joint_;
    if (!b || (!b->GetBodyA()->IsAwake() && !b->GetBodyB()->IsAwake())) continue;
    if (b->GetReactionForce(invDt).Length() > j->breakForce_) broken.emplace_back(j);
  }
  for (const Ref<Joint>& r : broken) r->breakNow();
  return broken;
}

void WorldImpl::collectStayEvents() {
  dropVacatedTouches();
  // Every touch that began before this step, told once with its oldest touching piece.
  for (const Touch& t : touches) {
    if (t.beganAt == stepIndex) continue;
    for (b2Contact* c : t.contacts)
      if (c->IsTouching()) {
        recordContact(c, t.sensor, true);
        break;
      }
  }
}

void WorldImpl::deliverJointBreaks(const std::vector<Ref<Joint>>& broken) {
  for (const Ref<Joint>& r : broken) {
    Joint* j = r.get();
    if (!j) continue;
    emitEvent("jointBreak", [&](EventFields& f) { f.add("object", j->object().name()).add("joint", j->type().name); });
    deliverTo(&j->object(), kHookJointBreak, [&r](Component& c) {
      if (Joint* jj = r.get()) c.onJointBreak(*jj);
    });
    if (Joint* jj = r.get()) scene.destroy(jj);
  }
}

void WorldImpl::deliverContacts() {
  auto due = std::move(events);
  events.clear();
  for (const ContactEvent& e : due) {
    Collider* self = e.self.get();
    if (!self || !e.other || !self->isActiveAndEnabled()) continue;
    Object* own = &self->object();
    Object* bodyObject = self->rigidBody_ ? &self->rigidBody_->object() : nullptr;
    const std::uint32_t hook = e.isTrigger() ? kHookTrigger : kHookCollision;
    auto call = [&e](Component& c) { deliverContact(c, e); };
    deliverTo(own, hook, call);
    if (bodyObject && bodyObject != own) deliverTo(bodyObject, hook, call);
  }
}

}  // namespace sb::physics
