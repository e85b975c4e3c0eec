#include "platform/physics/PhysicsWorld.h"

#include <cassert>

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace sb {

using physics::colliderOf;
using physics::toB2;

namespace {

// A grazing touch (distance equal to the radius) must count despite rounding.
constexpr float kTouchEpsilon = 1e-4f;

// Returning true keeps the query going to the end. Box2D's tree stores enlarged boxes, so a hit
// here is a candidate and still needs an exact test.
struct Gather : b2QueryCallback {
  std::vector<b2Fixture*> hits;
  bool ReportFixture(b2Fixture* f) override {
    hits.push_back(f);
    return true;
  }
};

// A collider hit through several fixtures appears once for each. std::unique drops only
// neighbouring equals, hence the sort by address first; callers then sort again by order().
void unique(std::vector<Collider*>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<physics::WorldImpl>(scene)) {}

// Defaulted here because unique_ptr needs the complete WorldImpl to destroy it, and the header
// only declares that type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(Scene&, float dt) { impl_->step(dt); }

bool PhysicsWorld::beginStep(Scene&, float dt) {
#ifdef __EMSCRIPTEN__
  (void)dt;
  return false;  // a page has no worker threads: the whole step runs in physicsStep
#else
  if (!impl_->stepBefore(dt)) return true;  // nothing to step: nothing to wait for either
  impl_->workerDt = dt;
  physics::WorldImpl* w = impl_.get();
  w->worker.start([w] { w->stepInside(w->workerDt); });
  return true;
#endif
}

void PhysicsWorld::finishStep(Scene&) {
  if (!impl_->inStep) return;
  impl_->worker.wait();
  impl_->stepAfter(impl_->workerDt);
}

void PhysicsWorld::transformChanged(Object& object, bool scaleChanged) {
  impl_->transformChanged(object, scaleChanged);
}

void PhysicsWorld::makePendingJoints() {
  assert(!impl_->world.IsLocked() && "joints are made between steps");
  impl_->makePendingJoints();
}

Vec2 PhysicsWorld::gravity() const { return physics::fromB2(impl_->world.GetGravity()); }

void PhysicsWorld::setGravity(Vec2 g) { impl_->world.SetGravity(toB2(g)); }

namespace {

// Every fixture whose box comes within `reach` of `p`, for the exact tests below.
std::vector<b2Fixture*> fixturesNear(b2World& world, Vec2 p, float reach) {
  Gather g;
  b2AABB box;
  box.lowerBound = toB2(p - Vec2{reach, reach});
  box.upperBound = toB2(p + Vec2{reach, reach});
  world.QueryAABB(&g, box);
  return std::move(g.hits);
}

// From `p` to child `child` of the fixture's core shape. Box2D's polygons carry a thin skin that
// b2TestOverlap would count as touching, so distances are measured to the core shape instead
// and compared with the radii by the caller.
float coreDistance(Vec2 p, const b2Fixture* f, int child) {
  b2CircleShape probe;
  probe.m_radius = 0;
  b2DistanceInput in;
  in.transformA.Set(toB2(p), 0);
  in.useRadii = false;
  in.proxyA.Set(&probe, 0);
  in.proxyB.Set(f->GetShape(), child);
  in.transformB = f->GetBody()->GetTransform();
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput res;
  b2Distance(&res, &cache, &in);
  return res.distance;
}

float roundRadius(const b2Shape* shape) { return shape->GetType() == b2Shape::e_circle ? shape->m_radius : 0.0f; }

}  // namespace

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 center, float radius) {
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  for (b2Fixture* f : fixturesNear(impl_->world, center, radius + kTouchEpsilon))
    if (coreDistance(center, f, 0) <= radius + roundRadius(f->GetShape()) + kTouchEpsilon) out.push_back(colliderOf(f));
  unique(out);
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->order() < b->order(); });
  return out;
}

std::vector<Collider*> PhysicsWorld::collidersAtPoint(Vec2 p) {
  std::vector<Collider*> out;
  Gather g;
  b2AABB box;
  box.lowerBound = toB2(p - Vec2{kTouchEpsilon, kTouchEpsilon});
  box.upperBound = toB2(p + Vec2{kTouchEpsilon, kTouchEpsilon});
  impl_->world.QueryAABB(&g, box);
  for (b2Fixture* f : g.hits) {
    if (!f->TestPoint(toB2(p))) continue;
    Collider* c = colliderOf(f);
    if (c->object().layer() == "Ignore Raycast") continue;
    out.push_back(c);
  }
  unique(out);
  // Descending order puts the newest collider first, which colliderAtPoint relies on when it takes
  // the front.
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->order() > b->order(); });
  return out;
}

Collider* PhysicsWorld::colliderAtPoint(Vec2 p) {
  auto all = collidersAtPoint(p);
  return all.empty() ? nullptr : all.front();
}

Collider* PhysicsWorld::nearestSolid(Vec2 p, float radius, FunctionRef<bool(const Collider&)> accept) {
  if (!(radius >= 0)) return nullptr;
  Collider* best = nullptr;
  float bestDistance = 0;
  for (b2Fixture* f : fixturesNear(impl_->world, p, radius + kTouchEpsilon)) {
    if (f->IsSensor()) continue;
    Collider* c = colliderOf(f);
    if (c->object().layer() == "Ignore Raycast" || (accept && !accept(*c))) continue;
    // Measured to the shape's true outline, as overlapCircle does, every piece of a chain.
    const b2Shape* shape = f->GetShape();
    float d = f->TestPoint(toB2(p)) ? 0.0f : 1e30f;
    for (int i = 0; i < shape->GetChildCount() && d > 0; ++i)
      d = std::min(d, std::max(0.0f, coreDistance(p, f, i) - roundRadius(shape)));
    if (d > radius + kTouchEpsilon) continue;
    if (!best || d < bestDistance - kTouchEpsilon ||
        (std::fabs(d - bestDistance) <= kTouchEpsilon && c->order() > best->order())) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

namespace {

// The nearest fixture along the ray that the moving body could actually meet.
struct FirstSolid : b2RayCastCallback {
  physics::WorldImpl* world = nullptr;
  b2Body* own = nullptr;
  // One solid fixture stands for the whole moving body in the collision filter; when null, the
  // filter is not asked.
  b2Fixture* ownFixture = nullptr;
  b2Fixture* found = nullptr;
  b2Vec2 point{0, 0}, normal{0, 0};
  float fraction = 1;

  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
    // -1 makes Box2D ignore this fixture and go on with the ray unclipped, so a trigger does not
    // hide what lies behind it.
    if (f->IsSensor() || f->GetBody() == own) return -1;
    if (ownFixture && !world->ShouldCollide(ownFixture, f)) return -1;
    // Overwriting is right because of the clipping: after a hit at 0.6, one at 0.3 can still
    // replace it, but one at 0.8 is no longer reported.
    found = f;
    point = p;
    normal = n;
    fraction = t;
    return t;  // clip the ray here: only nearer fixtures are reported from now on
  }
};

}  // namespace

bool PhysicsWorld::rayCast(Vec2 from, Vec2 to, const RigidBody* own, RayHit& hit) {
  // Box2D asserts on a ray without length, so segments shorter than about 1e-6 units count as a
  // miss.
  if ((to - from).lengthSquared() < 1e-12f) return false;
  FirstSolid cb;
  cb.world = impl_.get();
  // A body that is not simulated has no b2Body, so nothing is left out on its behalf.
  cb.own = own ? own->body_ : nullptr;
  if (cb.own)
    for (b2Fixture* f = cb.own->GetFixtureList(); f && !cb.ownFixture; f = f->GetNext())
      if (!f->IsSensor()) cb.ownFixture = f;
  impl_->world.RayCast(&cb, physics::toB2(from), physics::toB2(to));
  // On a miss, hit keeps whatever the caller had in it.
  if (!cb.found) return false;
  hit.collider = colliderOf(cb.found);
  hit.point = physics::fromB2(cb.point);
  hit.normal = physics::fromB2(cb.normal);
  hit.fraction = cb.fraction;
  return true;
}

int PhysicsWorld::bodyCount() const { return impl_->world.GetBodyCount(); }

int PhysicsWorld::jointCount() const { return impl_->world.GetJointCount(); }

int PhysicsWorld::awakeBodyCount() const {
  int n = 0;
  for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
    n += b->GetType() == b2_dynamicBody && b->IsAwake() ? 1 : 0;
  return n;
}

int PhysicsWorld::contactCount() const { return impl_->world.GetContactCount(); }

double PhysicsWorld::lastStepMs() const { return impl_->lastStepMs; }

bool PhysicsWorld::lastStepSwept() const { return impl_->lastStepSwept; }

}  // namespace sb
