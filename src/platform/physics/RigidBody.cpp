#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldImpl.h"

namespace sb {

using physics::fromB2;
using physics::guard;
using physics::toB2;

namespace {
// Keeps the mass positive; Box2D would turn a mass of zero or less into 1.
constexpr float kMinMass = 1e-4f;
}

// The ranges use the same constants as guardFields and the setters, so a limit changed in one
// place must be changed in the others.
void RigidBody::reflect(Fields<RigidBody>& f) {
  f.add("mass", &RigidBody::mass_)
      .range(kMinMass, physics::kMaxMass)
      .add("gravityScale", &RigidBody::gravityScale_)
      .range(-physics::kMaxFactor, physics::kMaxFactor)
      .add("drag", &RigidBody::drag_)
      .range(0, physics::kMaxDamping)
      .add("angularDrag", &RigidBody::angularDrag_)
      .range(0, physics::kMaxDamping)
      .add("freezeRotation", &RigidBody::freezeRotation_)
      .add("kinematic", &RigidBody::kinematic_);
}

RigidBody::~RigidBody() {
  // The scene frees components without onDisable when it closes.
  if (body_) destroyBody(false);
}

void RigidBody::onEnable() { createBody(); }

void RigidBody::onDisable() { destroyBody(true); }

void RigidBody::createBody() {
  if (body_) return;
  world_ = &scene().system<PhysicsWorld>();
  physics::WorldImpl& w = world_->impl();
  assert(!w.world.IsLocked());
  b2BodyDef bd;
  bd.type = kinematic_ ? b2_kinematicBody : b2_dynamicBody;
  const Transform& t = transform();
  // Content and game code may have left anything in the fields and the transform; Box2D
  // asserts on a body made from a NaN or an infinity.
  guardFields();
  bd.position = toB2(guard(t.position().xy(), physics::kMaxCoordinate, {}, "RigidBody position", object().name()));
  bd.angle = guard(t.rotation(), -physics::kMaxAngle, physics::kMaxAngle, 0, "RigidBody rotation", object().name()) *
             kDegToRad;
  bd.gravityScale = gravityScale_;
  bd.linearDamping = drag_;
  bd.angularDamping = angularDrag_;
  bd.fixedRotation = freezeRotation_;
  // The way back from a Box2D body to its component.
  bd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body_ = w.world.CreateBody(&bd);
  w.addBody(*this);
  applyMass();
  // Colliders below that hung on a static body or a farther body now hang on this one.
  w.rehomeColliders(object());
}

// The fallbacks are the fields' defaults. The setters fall back to the current value instead, but
// here the current value is the one in doubt.
void RigidBody::guardFields() {
  const std::string& n = object().name();
  mass_ = guard(mass_, kMinMass, physics::kMaxMass, 1, "RigidBody mass", n);
  gravityScale_ = guard(gravityScale_, -physics::kMaxFactor, physics::kMaxFactor, 1, "RigidBody gravityScale", n);
  drag_ = guard(drag_, 0, physics::kMaxDamping, 0, "RigidBody drag", n);
  angularDrag_ = guard(angularDrag_, 0, physics::kMaxDamping, 0.05f, "RigidBody angularDrag", n);
}

void RigidBody::destroyBody(bool rehomeColliders) {
  if (!body_) return;
  physics::WorldImpl& w = world_->impl();
  assert(!w.world.IsLocked());
  // A copy, since detaching may change colliders_ and the list is needed again for the rehoming
  // below.
  std::vector<Collider*> hung = colliders_;
  // The colliders let go first, because DestroyBody frees the body's fixtures and would leave them
  // pointing at dead ones.
  for (Collider* c : hung) c->detach(false);
  w.removeBody(*this);
  w.world.DestroyBody(body_);  // joints on it say goodbye and wait for it to come back
  // Cleared before the rehoming, so isSimulated() is already false when the colliders look for
  // another body.
  body_ = nullptr;
  if (!rehomeColliders) return;
  // A body switched off on its own leaves its colliders to the next body up (or a static one).
  for (Collider* c : hung)
    if (c->isActiveAndEnabled() && c->object().activeInHierarchy() && !c->attached_) c->attach();
}

void RigidBody::applyMass() {
  // Box2D ignores mass data on bodies that are not dynamic; setKinematic and refresh call this
  // again after a change of type.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // The shapes at unit density give the centre and the spread of mass; the mass is ours.
  float m0 = 0, i0 = 0;
  b2Vec2 c0(0, 0);
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    // Triggers have no weight, so they shift neither the centre nor the inertia.
    if (f->IsSensor()) continue;
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    m0 += md.mass;
    c0 += md.mass * md.center;
    // Box2D gives each shape's inertia about the body's origin, not the shape's own centre, so the
    // values can simply be added.
    i0 += md.I;
  }
  b2MassData out;
  out.mass = std::max(mass_, kMinMass);
  out.center.SetZero();
  out.I = 0;
  // Without solid shapes the centre stays at the origin and the inertia at 0, which Box2D treats
  // as a body that torques cannot turn.
  if (m0 > 0) {
    out.center = (1.0f / m0) * c0;
    // Moves the inertia to the centre of mass, scales it to the stated mass and moves it back, as
    // SetMassData expects it about the origin. Two unit boxes at (0,0) and (2,0) give m0 = 2,
    // centre (1,0) and i0 = 4.333, so 2.333 about the centre; a mass of 4 then gives 2.333 * 2 + 4
    // * 1 = 8.667.
    const float aroundCenter = i0 - m0 * b2Dot(out.center, out.center);
    out.I = aroundCenter * (out.mass / m0) + out.mass * b2Dot(out.center, out.center);
  }
  body_->SetMassData(&out);
}

void RigidBody::setMass(float mass) {
  // A NaN keeps the current mass, while -3 becomes 0.0001.
  mass_ = guard(mass, kMinMass, physics::kMaxMass, mass_, "RigidBody mass", object().name());
  applyMass();
}

void RigidBody::setGravityScale(float scale) {
  gravityScale_ = guard(scale, -physics::kMaxFactor, physics::kMaxFactor, gravityScale_, "RigidBody gravityScale",
                        object().name());
  if (body_) {
    body_->SetGravityScale(gravityScale_);
    // Gravity does not act on a sleeping body, so without this the new scale would not show until
    // something else woke it.
    body_->SetAwake(true);
  }
}

void RigidBody::setDrag(float drag) {
  drag_ = guard(drag, 0, physics::kMaxDamping, drag_, "RigidBody drag", object().name());
  if (body_) body_->SetLinearDamping(drag_);
}

void RigidBody::setAngularDrag(float drag) {
  angularDrag_ = guard(drag, 0, physics::kMaxDamping, angularDrag_, "RigidBody angularDrag", object().name());
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void RigidBody::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);  // resets Box2D's mass data
  applyMass();
}

void RigidBody::setKinematic(bool kinematic) {
  kinematic_ = kinematic;
  if (!body_) return;
  body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);  // resets Box2D's mass data
  applyMass();
}

void RigidBody::refresh() {
  if (!body_) return;
  guardFields();
  body_->SetType(kinematic_ ? b2_kinematicBody : b2_dynamicBody);
  body_->SetGravityScale(gravityScale_);
  body_->SetLinearDamping(drag_);
  body_->SetAngularDamping(angularDrag_);
  body_->SetFixedRotation(freezeRotation_);
  applyMass();
  // A sleeping body would not feel a new gravity scale or damping until something woke it.
  body_->SetAwake(true);
}

Vec2 RigidBody::position() const { return body_ ? fromB2(body_->GetPosition()) : transform().position().xy(); }

// Box2D does not wrap angles, so a body that has turned one and a half times reads 540, not 180.
float RigidBody::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }

Vec2 RigidBody::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{}; }

// Each axis is limited by itself, so (20000, 5) becomes (10000, 5), and a NaN coordinate keeps the
// body's current speed on that axis.
void RigidBody::setVelocity(Vec2 v) {
  if (body_)
    body_->SetLinearVelocity(
        toB2(guard(v, physics::kMaxSpeed, fromB2(body_->GetLinearVelocity()), "RigidBody velocity", object().name())));
}

float RigidBody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f; }

// The limit is in degrees, so the guard comes before the conversion to radians: 180 reaches Box2D
// as about 3.1416.
void RigidBody::setAngularVelocity(float degreesPerSecond) {
  if (body_)
    body_->SetAngularVelocity(guard(degreesPerSecond, -physics::kMaxSpin, physics::kMaxSpin, angularVelocity(),
                                    "RigidBody angularVelocity", object().name()) *
                              kDegToRad);
}

Vec2 RigidBody::worldCenterOfMass() const { return body_ ? fromB2(body_->GetWorldCenter()) : position(); }

// The sizes are kept so the step knows a body is about to be flung (see ContinuousCollision.cpp).
void RigidBody::addForce(Vec2 force) {
  if (!body_) return;
  // A NaN coordinate becomes 0 and so adds nothing on that axis.
  force = guard(force, physics::kMaxForce, {}, "RigidBody force", object().name());
  body_->ApplyForceToCenter(toB2(force), true);
  // Sizes are summed, not vectors: opposite forces of 5 cancel in Box2D but count as 10 here, so
  // the tally is never below the net force.
  queuedForce_ += force.length();
  world_->impl().forcesQueued = true;
}

void RigidBody::addForceAtPosition(Vec2 force, Vec2 point) {
  if (!body_) return;
  force = guard(force, physics::kMaxForce, {}, "RigidBody force", object().name());
  point = guard(point, physics::kMaxCoordinate, position(), "RigidBody force point", object().name());
  body_->ApplyForce(toB2(force), toB2(point), true);
  queuedForce_ += force.length();
  // The lever arm from the centre of mass crossed with the force: (0, 10) applied 2 units to the
  // right gives 20. The absolute value stops opposite turns from cancelling.
  queuedTorque_ += std::abs(b2Cross(toB2(point) - body_->GetWorldCenter(), toB2(force)));
  world_->impl().forcesQueued = true;
}

void RigidBody::addTorque(float torque) {
  if (!body_) return;
  torque = guard(torque, -physics::kMaxForce, physics::kMaxForce, 0, "RigidBody torque", object().name());
  body_->ApplyTorque(torque, true);
  queuedTorque_ += std::abs(torque);
  world_->impl().forcesQueued = true;
}

void RigidBody::movePosition(Vec2 target) {
  if (!body_) return;
  // Only the target is recorded here, and a later call before the step overwrites it. A NaN
  // coordinate becomes the current one, so the body stays put on that axis.
  moveTarget_ = guard(target, physics::kMaxCoordinate, position(), "RigidBody movePosition target", object().name());
  world_->impl().queueMove(*this);
}

bool RigidBody::isAwake() const { return body_ && body_->IsAwake(); }

void RigidBody::wakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace sb
