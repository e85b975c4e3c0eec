#include "platform/physics/Collider.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace sb {

using physics::toB2;

namespace {
// Only ever counts up, so an order is not reused after its collider is gone. It has no lock:
// colliders must not be constructed on two threads at once.
std::uint64_t nextColliderOrder = 1;
}

void Collider::reflect(Fields<Collider>& f) {
  // The names stand in the order of the Shape enumerators (box is 0, polygon is 3); keep the two
  // lists in step.
  f.addEnum("shape", &Collider::shape_, {"box", "circle", "capsule", "polygon"})
      // A collider must span some area: a size or radius of zero gives Box2D nothing to hold.
      .add("size", &Collider::size_)
      .range(physics::kMinColliderSize, physics::kMaxCoordinate)
      .add("offset", &Collider::offset_)
      .range(-physics::kMaxCoordinate, physics::kMaxCoordinate)
      .add("radius", &Collider::radius_)
      .range(physics::kMinColliderSize, physics::kMaxCoordinate);
  f.addEnum("direction", &Collider::direction_, {"vertical", "horizontal"})
      .add("points", &Collider::points_)
      .range(-physics::kMaxCoordinate, physics::kMaxCoordinate)
      .add("isTrigger", &Collider::isTrigger_)
      .add("friction", &Collider::friction_)
      .range(0, physics::kMaxFactor)
      .add("bounciness", &Collider::bounciness_)
      .range(0, physics::kMaxFactor);
}

Collider::Collider() : order_(nextColliderOrder++) {}

// Detach and the registration check do nothing if onDisable has already run. The loop edits the
// other colliders' lists and not the one it walks, because ignore() refuses a collider paired with
// itself.
Collider::~Collider() {
  detach(true);
  if (registered_) world_->impl().removeCollider(*this);
  for (const Ref<Collider>& r : ignored_) {
    if (Collider* other = r.get()) {
      auto& v = other->ignored_;
      v.erase(std::remove_if(v.begin(), v.end(), [this](const Ref<Collider>& x) { return x.handle() == handle(); }),
              v.end());
    }
  }
}

// Sets world_ first, since attach reaches Box2D through it. A repeated call neither registers nor
// attaches twice.
void Collider::onEnable() {
  world_ = &scene().system<PhysicsWorld>();
  if (!registered_) {
    world_->impl().addCollider(*this);
    registered_ = true;
  }
  attach();
}

// Leaves ignored_ alone, so ignored pairs still hold when the collider is enabled again.
void Collider::onDisable() {
  detach(true);
  if (registered_) {
    world_->impl().removeCollider(*this);
    registered_ = false;
  }
}

// Starts at the collider's own object and stops at the first one with a body: a limb with its own
// body wins over the torso above it. Nodes without a body are passed over.
RigidBody* Collider::nearestBody() const {
  const auto& nodes = world_->impl().nodes;
  for (const Object* o = &object(); o; o = o->parent()) {
    auto it = nodes.find(o);
    if (it != nodes.end() && it->second.body) return it->second.body;
  }
  return nullptr;
}

void Collider::attach() {
  if (attached_) return;
  physics::WorldImpl& w = world_->impl();
  assert(!w.world.IsLocked());
  RigidBody* rb = nearestBody();
  b2Body* body = nullptr;
  if (rb) {
    body = rb->body_;
  } else {
    b2BodyDef bd;
    // Box2D pairs nothing with a static body unless the other side is dynamic, but a trigger
    // must also see kinematic bodies (the pointer anchor): a trigger gets a dynamic body that
    // nothing moves (sensors push nothing, no gravity, no turning).
    bd.type = isTrigger_ ? b2_dynamicBody : b2_staticBody;
    bd.gravityScale = 0;
    bd.fixedRotation = true;
    const Transform& t = transform();
    bd.position = toB2(physics::guard(t.position().xy(), physics::kMaxCoordinate, {}, "Collider position", object().name()));
    bd.angle = physics::guard(t.rotation(), -physics::kMaxAngle, physics::kMaxAngle, 0, "Collider rotation",
                              object().name()) *
               kDegToRad;
    ownBody_ = w.world.CreateBody(&bd);
    body = ownBody_;
  }
  std::vector<physics::Piece> pieces;
  w.shapePieces(*this, body->GetTransform(), rb ? rb->object() : object(), pieces);
  for (const physics::Piece& p : pieces) {
    b2FixtureDef fd;
    b2CircleShape circle;
    b2PolygonShape polygon;
    if (p.circle) {
      circle.m_p = toB2(p.center);
      circle.m_radius = p.radius;
      fd.shape = &circle;
    } else {
      b2Vec2 v[physics::kMaxPieceVertices];
      const int n = static_cast<int>(p.points.size());
      for (int i = 0; i < n; ++i) v[i] = toB2(p.points[static_cast<std::size_t>(i)]);
      polygon.Set(v, n);
      fd.shape = &polygon;
    }
    fd.friction = friction_;
    fd.restitution = bounciness_;
    fd.isSensor = isTrigger_;
    fd.density = 0;  // the body states its mass; see RigidBody::applyMass
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixtures_.push_back(body->CreateFixture(&fd));
  }
  // Worked out once here: the sweep check before every step wants it for each awake body.
  thinnest_ = std::numeric_limits<float>::max();
  for (b2Fixture* f : fixtures_) thinnest_ = std::min(thinnest_, physics::thickness(*f->GetShape()));
  if (ownBody_ && fixtures_.empty()) {
    w.world.DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
  rigidBody_ = rb;
  attached_ = true;
  if (rb) {
    rb->colliders_.push_back(this);
    rb->applyMass();
  }
}

void Collider::detach(bool updateMass) {
  if (!attached_) return;
  physics::WorldImpl& w = world_->impl();
  assert(!w.world.IsLocked());
  // With neither body left, the fixtures went with their body, and the stale pointers are only
  // dropped.
  b2Body* body = ownBody_ ? ownBody_ : (rigidBody_ ? rigidBody_->body_ : nullptr);
  if (body)
    for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
  fixtures_.clear();
  if (ownBody_) {
    w.world.DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
  if (RigidBody* rb = rigidBody_) {
    auto& v = rb->colliders_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // DestroyFixture makes Box2D work out the mass anew from densities, which are all 0 here, so
    // the body's mass must be stated again.
    if (updateMass) rb->applyMass();
  }
  rigidBody_ = nullptr;
  attached_ = false;
}

void Collider::rebuild() {
  // While not live, the setters only store their values; onEnable builds from them.
  if (!registered_) return;
  detach(true);
  attach();
}

void Collider::refresh() { rebuild(); }

void Collider::setBox(Vec2 size, Vec2 offset) {
  shape_ = Shape::Box;
  size_ = size;
  offset_ = offset;
  rebuild();
}

void Collider::setCircle(float radius, Vec2 offset) {
  shape_ = Shape::Circle;
  radius_ = radius;
  offset_ = offset;
  rebuild();
}

void Collider::setCapsule(Vec2 size, Direction direction, Vec2 offset) {
  shape_ = Shape::Capsule;
  size_ = size;
  direction_ = direction;
  offset_ = offset;
  rebuild();
}

void Collider::setPolygon(std::vector<Vec2> points, Vec2 offset) {
  shape_ = Shape::Polygon;
  points_ = std::move(points);
  offset_ = offset;
  rebuild();
}

void Collider::setTrigger(bool trigger) {
  // Skips a needless rebuild, which would end the running contacts. A real change needs one, since
  // the type of a collider's own body depends on this flag.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  rebuild();
}

namespace {
// Box2D mixes friction and restitution when a contact is made; refresh the running ones.
template <class F>
void forEachContactOf(const std::vector<b2Fixture*>& fixtures, F&& f) {
  if (fixtures.empty()) return;
  // All fixtures of a collider hang on one body, so the first one's contact list covers them all.
  for (b2ContactEdge* e = fixtures.front()->GetBody()->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    for (b2Fixture* mine : fixtures)
      if (c->GetFixtureA() == mine || c->GetFixtureB() == mine) {
        f(*c);
        break;
      }
  }
}
}  // namespace

// Fixtures come first because ResetFriction reads them. Box2D mixes by the root of the product:
// 0.4 against 0.9 gives 0.6.
void Collider::setFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
  forEachContactOf(fixtures_, [](b2Contact& c) { c.ResetFriction(); });
}

// Works like setFriction, but Box2D takes the larger restitution: 0.2 against 0.5 gives 0.5.
void Collider::setBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
  forEachContactOf(fixtures_, [](b2Contact& c) { c.ResetRestitution(); });
}

void Collider::ignore(Collider& other, bool on) {
  if (&other == this) return;
  auto has = [](const std::vector<Ref<Collider>>& v, const Collider& c) {
    return std::any_of(v.begin(), v.end(), [&c](const Ref<Collider>& r) { return r.handle() == c.handle(); });
  };
  auto drop = [](std::vector<Ref<Collider>>& v, const Collider& c) {
    v.erase(std::remove_if(v.begin(), v.end(), [&c](const Ref<Collider>& r) { return r.handle() == c.handle(); }),
            v.end());
  };
  // Looking at one list is enough because both are changed together. This also keeps a pair from
  // being entered twice.
  if (on == has(ignored_, other)) return;
  if (on) {
    ignored_.emplace_back(&other);
    other.ignored_.emplace_back(this);
  } else {
    drop(ignored_, other);
    drop(other.ignored_, *this);
  }
  // Existing contacts are re-filtered at the next step; touching the proxies lets a pair that
  // is no longer ignored meet again.
  for (b2Fixture* f : fixtures_) f->Refilter();
  for (b2Fixture* f : other.fixtures_) f->Refilter();
}

bool Collider::isIgnoring(const Collider& other) const { return ignoresFast(other); }

bool Collider::ignoresFast(const Collider& other) const {
  const Handle h = other.handle();
  for (const Ref<Collider>& r : ignored_)
    if (r.handle() == h) return true;
  return false;
}

// Takes a world point. A polygon in several pieces contains it when one piece does; without
// fixtures the answer is false.
bool Collider::overlapsPoint(Vec2 p) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(toB2(p))) return true;
  return false;
}

std::uint32_t Collider::listenerHooks() {
  // Components are only removed between frames and only added (growing the list) within one,
  // so the frame number and the two list sizes tell whether the cached answer still holds.
  const Object& own = object();
  const Object* bodyObject = rigidBody_ ? &rigidBody_->object() : nullptr;
  // When the body sits on the collider's own object, its components must not be scanned twice.
  if (bodyObject == &own) bodyObject = nullptr;
  const std::uint64_t frame = scene().time().frameCount();
  const std::size_t nOwn = own.components().size();
  const std::size_t nBody = bodyObject ? bodyObject->components().size() : 0;
  // The body's object is compared too: after a rebuild in the same frame, another body's object
  // could have the same number of components.
  if (frame == hooksFrame_ && nOwn == hooksCountOwn_ && nBody == hooksCountBody_ && bodyObject == hooksBodyObject_)
    return listenerHooks_;
  std::uint32_t hooks = 0;
  for (const auto& c : own.components()) hooks |= c->type().hooks;
  if (bodyObject)
    for (const auto& c : bodyObject->components()) hooks |= c->type().hooks;
  hooksFrame_ = frame;
  hooksCountOwn_ = nOwn;
  hooksCountBody_ = nBody;
  hooksBodyObject_ = bodyObject;
  listenerHooks_ = hooks & (kHookCollision | kHookTrigger);
  return listenerHooks_;
}

}  // namespace sb
