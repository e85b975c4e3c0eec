#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/RigidBody.h"

namespace sb::physics {
namespace {

bool isInside(const Object* o, const Object* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

int depthOf(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

WorldImpl::WorldImpl(Scene& s) : scene(s), world(b2Vec2(0.0f, -9.81f)) {
  world.SetContactListener(this);
  world.SetContactFilter(this);
  world.SetDestructionListener(this);
  // Forces come only through RigidBody, which notes them: clearQueuedForces clears them only
  // after steps that had some, instead of Box2D visiting every body after every step.
  world.SetAutoClearForces(false);
}

WorldImpl::~WorldImpl() {
  // Components have let go of everything by now (the scene frees objects before systems);
  // what is left is the ground body, which b2World frees with itself.
  world.SetContactListener(nullptr);
  world.SetDestructionListener(nullptr);
}

b2Body* WorldImpl::ground() {
  if (!groundBody) {
    assert(!world.IsLocked());
    b2BodyDef bd;
    groundBody = world.CreateBody(&bd);
  }
  return groundBody;
}

// ---- bookkeeping ----------------------------------------------------------------------------

void WorldImpl::addBody(RigidBody& rb) {
  const int depth = depthOf(rb.object());
  if (!bodies.empty() && bodies.back().body && bodies.back().depth > depth) bodiesDirty = true;
  rb.listIndex_ = static_cast<int>(bodies.size());
  const b2Vec2 p = rb.body_->GetPosition();
  bodies.push_back({rb.body_, &rb.transform(), &rb, p.x, p.y, rb.body_->GetAngle(), depth});
  Node& n = nodes[&rb.object()];
  assert(!n.body && "one RigidBody per object");
  n.body = &rb;
}

void WorldImpl::notePose(RigidBody& rb) {
  if (rb.listIndex_ < 0) return;
  BodyEntry& e = bodies[static_cast<std::size_t>(rb.listIndex_)];
  e.x = rb.body_->GetPosition().x;
  e.y = rb.body_->GetPosition().y;
  e.angle = rb.body_->GetAngle();
}

void WorldImpl::removeBody(RigidBody& rb) {
  if (rb.listIndex_ >= 0) {
    bodies[static_cast<std::size_t>(rb.listIndex_)].body = nullptr;
    rb.listIndex_ = -1;
    bodiesDirty = true;
  }
  if (rb.moveQueued_ || rb.moveActive_) {
    moves.erase(std::remove(moves.begin(), moves.end(), &rb), moves.end());
    rb.moveQueued_ = rb.moveActive_ = false;
  }
  auto it = nodes.find(&rb.object());
  if (it != nodes.end() && it->second.body == &rb) {
    it->second.body = nullptr;
    if (it->second.colliders.empty()) nodes.erase(it);
  }
}

void WorldImpl::addCollider(Collider& c) { nodes[&c.object()].colliders.push_back(&c); }

void WorldImpl::removeCollider(Collider& c) {
  auto it = nodes.find(&c.object());
  if (it == nodes.end()) return;
  auto& v = it->second.colliders;
  v.erase(std::remove(v.begin(), v.end(), &c), v.end());
  if (v.empty() && !it->second.body) nodes.erase(it);
}

void WorldImpl::queueJoint(Joint& j) {
  if (j.pending_) return;
  j.pending_ = true;
  pendingJoints.push_back(&j);
}

void WorldImpl::unqueueJoint(Joint& j) {
  if (!j.pending_) return;
  j.pending_ = false;
  pendingJoints.erase(std::remove(pendingJoints.begin(), pendingJoints.end(), &j), pendingJoints.end());
}

void WorldImpl::addBreakable(Joint& j) {
  if (j.breakIndex_ >= 0) return;
  j.breakIndex_ = static_cast<int>(breakable.size());
  breakable.push_back(&j);
}

void WorldImpl::removeBreakable(Joint& j) {
  if (j.breakIndex_ < 0) return;
  const auto i = static_cast<std::size_t>(j.breakIndex_);
  breakable[i] = breakable.back();
  breakable[i]->breakIndex_ = j.breakIndex_;
  breakable.pop_back();
  j.breakIndex_ = -1;
}

void WorldImpl::queueMove(RigidBody& rb) {
  if (!rb.moveQueued_ && !rb.moveActive_) moves.push_back(&rb);
  rb.moveQueued_ = true;
}

void WorldImpl::rehomeColliders(Object& from) {
  // Collect first: re-hanging changes the node lists.
  std::vector<Collider*> found;
  std::vector<Object*> stack{&from};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    auto it = nodes.find(o);
    if (it != nodes.end())
      for (Collider* c : it->second.colliders) found.push_back(c);
    for (int i = o->childCount() - 1; i >= 0; --i) stack.push_back(o->child(i));
  }
  for (Collider* c : found)
    if (!c->attached_ || c->nearestBody() != c->rigidBody_) c->rebuild();
}

bool WorldImpl::shapePieces(const Collider& c, const b2Transform& xf, const Object& bodyObject,
                            std::vector<Piece>& out) const {
  // The collider object's full map (scale and mirroring included), taken into the body frame.
  const Transform& t = c.transform();
  Vec2 o = t.transformPoint({0, 0});
  Vec2 ex = t.transformPoint({1, 0}) - o, ey = t.transformPoint({0, 1}) - o;
  Affine2 m;
  m.origin = fromB2(b2MulT(xf, toB2(o)));
  m.ex = fromB2(b2MulT(xf.q, toB2(ex)));
  m.ey = fromB2(b2MulT(xf.q, toB2(ey)));
  // On the body's own object and without shear the map is just the scale: use it exactly, so a
  // shape far from the origin does not pick up the rounding of the round trip through the world.
  if (&bodyObject == &c.object()) {
    const Vec2 s = t.lossyScale();
    const float tol = 1e-4f * (1.0f + std::fabs(s.x) + std::fabs(s.y));
    if (distance(m.origin, {}) < tol && distance(m.ex, {s.x, 0}) < tol && distance(m.ey, {0, s.y}) < tol) {
      m.origin = {};
      m.ex = {s.x, 0};
      m.ey = {0, s.y};
    }
  }
  ShapeDesc d;
  d.kind = static_cast<ShapeKind>(c.shape_);
  d.size = c.size_;
  d.offset = c.offset_;
  d.radius = c.radius_;
  d.horizontal = c.direction_ == Collider::Direction::Horizontal;
  d.points = &c.points_;
  std::string problem;
  bool ok = buildPieces(d, m, out, problem);
  if (!problem.empty()) logWarning("collider on object '" + c.object().name() + "': " + problem);
  return ok;
}

// ---- Box2D callbacks ------------------------------------------------------------------------

bool WorldImpl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const b2Filter& a = fa->GetFilterData();
  const b2Filter& b = fb->GetFilterData();
  if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
  if ((a.maskBits & b.categoryBits) == 0 || (a.categoryBits & b.maskBits) == 0) return false;
  const Collider* ca = colliderOf(fa);
  const Collider* cb = colliderOf(fb);
  // Two colliders without a RigidBody never meet, also when one is a trigger on its own body.
  if (!ca->rigidBody_ && !cb->rigidBody_) return false;
  if (ca->ignored_.empty() || cb->ignored_.empty()) return true;
  // Pairs are kept on both sides; search the shorter list.
  return ca->ignored_.size() <= cb->ignored_.size() ? !ca->ignoresFast(*cb) : !cb->ignoresFast(*ca);
}

namespace {
void collisionData(b2Contact* contact, bool selfIsA, Vec2& point, Vec2& normal, Vec2& relVel) {
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  const b2Manifold* m = contact->GetManifold();
  b2Body* a = contact->GetFixtureA()->GetBody();
  b2Body* b = contact->GetFixtureB()->GetBody();
  b2Vec2 p = m->pointCount > 0 ? wm.points[0] : 0.5f * (a->GetWorldCenter() + b->GetWorldCenter());
  point = fromB2(p);
  // Box2D's normal points from A to B; each side gets the one pointing at itself.
  normal = selfIsA ? fromB2(-wm.normal) : fromB2(wm.normal);
  b2Vec2 va = a->GetLinearVelocityFromWorldPoint(p), vb = b->GetLinearVelocityFromWorldPoint(p);
  relVel = selfIsA ? fromB2(vb - va) : fromB2(va - vb);
}
}  // namespace

void WorldImpl::recordContact(b2Contact* contact, bool sensor, bool stay) {
  Collider* a = colliderOf(contact->GetFixtureA());
  Collider* b = colliderOf(contact->GetFixtureB());
  const std::uint32_t hook = sensor ? kHookTrigger : kHookCollision;
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? a : b;
    if (!(self->listenerHooks() & hook)) continue;
    ContactEvent e{};
    e.self = self;
    e.other = side == 0 ? b : a;
    if (sensor) {
      e.kind = stay ? ContactEvent::TriggerStay : ContactEvent::TriggerEnter;
    } else {
      e.kind = stay ? ContactEvent::CollisionStay : ContactEvent::CollisionEnter;
      collisionData(contact, side == 0, e.point, e.normal, e.relativeVelocity);
    }
    events.push_back(std::move(e));
  }
}

WorldImpl::TouchKey WorldImpl::touchKey(b2Contact* contact) {
  const std::uint64_t a = colliderOf(contact->GetFixtureA())->order_;
  const std::uint64_t b = colliderOf(contact->GetFixtureB())->order_;
  return a < b ? TouchKey{a, b} : TouchKey{b, a};
}

void WorldImpl::BeginContact(b2Contact* contact) {
  const bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  const std::uint32_t hook = sensor ? kHookTrigger : kHookCollision;
  if (!(colliderOf(contact->GetFixtureA())->listenerHooks() & hook) &&
      !(colliderOf(contact->GetFixtureB())->listenerHooks() & hook))
    return;  // nobody listens: no event now, no stay later
  const TouchKey key = touchKey(contact);
  if (auto it = touchIndex.find(key); it != touchIndex.end()) {
    // Another piece of a touch that goes on: no second begin.
    touches[it->second].contacts.push_back(contact);
    contactTouch[contact] = key;
    return;
  }
  touchIndex[key] = touches.size();
  touches.push_back({key, {contact}, stepIndex, sensor});
  contactTouch[contact] = key;
  recordContact(contact, sensor, false);
}

void WorldImpl::EndContact(b2Contact* contact) {
  if (contactTouch.empty()) return;
  auto it = contactTouch.find(contact);
  if (it == contactTouch.end()) return;
  const TouchKey key = it->second;
  contactTouch.erase(it);
  Touch& t = touches[touchIndex.at(key)];
  t.contacts.erase(std::find(t.contacts.begin(), t.contacts.end(), contact));
  if (!t.contacts.empty()) return;
  // Within a step Box2D may update the piece that lets go before the one that takes over; the
  // touch waits for the end of the step. Outside one (a collider switched off or rebuilt) it
  // has ended.
  if (inStep) vacated.push_back(key);
  else dropTouch(key);
}

void WorldImpl::dropTouch(const TouchKey& key) {
  auto it = touchIndex.find(key);
  if (it == touchIndex.end()) return;
  const std::size_t i = it->second;
  touchIndex.erase(it);
  if (i + 1 != touches.size()) {
    touches[i] = std::move(touches.back());
    touchIndex[touches[i].key] = i;
  }
  touches.pop_back();
}

void WorldImpl::dropVacatedTouches() {
  for (const TouchKey& key : vacated) {
    auto it = touchIndex.find(key);
    if (it != touchIndex.end() && touches[it->second].contacts.empty()) dropTouch(key);
  }
  vacated.clear();
}

void WorldImpl::SayGoodbye(b2Joint* joint) {
  // A body went and took this joint with it; the component waits for the body to return.
  auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer);
  if (!j) return;
  j->joint_ = nullptr;
  removeBreakable(*j);
  if (j->isActiveAndEnabled() && !j->broken_) queueJoint(*j);
}

void WorldImpl::SayGoodbye(b2Fixture* fixture) {
  Collider* c = colliderOf(fixture);
  if (!c) return;
  auto& f = c->fixtures_;
  f.erase(std::remove(f.begin(), f.end(), fixture), f.end());
}

// ---- transforms set by code -----------------------------------------------------------------

void WorldImpl::transformChanged(Object& root, bool scaleChanged) {
  if (nodes.empty()) return;
  // Most moves in play are of one object with nothing physical at or below it (a health bar
  // following its ragdoll every frame): answered without the walk and its lists.
  if (root.childCount() == 0 && nodes.find(&root) == nodes.end()) return;
  // The walk's list is kept between calls (a health bar with its fill moves every frame); a
  // call from inside this one gets a fresh one.
  std::vector<Object*> stack = std::move(walkStack);
  stack.clear();
  stack.push_back(&root);
  std::vector<Collider*> rebuilds;
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (int i = o->childCount() - 1; i >= 0; --i) stack.push_back(o->child(i));
    auto it = nodes.find(o);
    if (it == nodes.end()) continue;
    Node& n = it->second;
    if (RigidBody* rb = n.body) {
      const Transform& t = o->transform();
      // A transform set to a NaN or an infinity by game code must not poison the simulation.
      const Vec2 p = guard(t.position().xy(), kMaxCoordinate, fromB2(rb->body_->GetPosition()), "RigidBody position",
                           o->name());
      const float a = guard(t.rotation(), -kMaxAngle, kMaxAngle, 0, "RigidBody rotation", o->name()) * kDegToRad;
      rb->body_->SetTransform(toB2(p), a);
      rb->body_->SetAwake(true);
      notePose(*rb);
      BodyEntry& e = bodies[static_cast<std::size_t>(rb->listIndex_)];
      const int d = depthOf(*o);
      if (d != e.depth) {
        e.depth = d;
        bodiesDirty = true;
      }
    }
    for (Collider* c : n.colliders) {
      if (!c->attached_ || c->nearestBody() != c->rigidBody_) {
        rebuilds.push_back(c);  // re-parented onto another body
      } else if (c->ownBody_) {
        const Transform& t = o->transform();
        c->ownBody_->SetTransform(
            toB2(guard(t.position().xy(), kMaxCoordinate, fromB2(c->ownBody_->GetPosition()), "Collider position",
                       o->name())),
            guard(t.rotation(), -kMaxAngle, kMaxAngle, 0, "Collider rotation", o->name()) * kDegToRad);
        if (scaleChanged) rebuilds.push_back(c);
      } else if (scaleChanged || (c->rigidBody_ && !isInside(&c->rigidBody_->object(), &root))) {
        rebuilds.push_back(c);  // moved relative to its body
      }
    }
  }
  walkStack = std::move(stack);
  for (Collider* c : rebuilds) c->rebuild();
}

}  // namespace sb::physics
