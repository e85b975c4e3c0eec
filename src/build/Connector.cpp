#include "build/Connector.h"

#include <array>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WeldJoint.h"
#include "platform/render/LineDrawer.h"
#include "sandbox/Frozen.h"
#include "vocab/Vocabulary.h"

namespace build {
namespace {

constexpr std::array<std::string_view, 5> kNames = {"pin", "weld", "hinge", "motor", "spring"};

// The marker is small beside the items yet still seen at the widest zoom.
constexpr float kMarkerRadius = 0.14f;
constexpr float kMarkerWidth = 0.04f;
constexpr int kSpringCoils = 8;

sb::RigidBody* bodyOf(sb::Object& part) { return part.getInParents<sb::RigidBody>(); }

sb::Color colourOf(Kind kind, bool motorOn) {
  switch (kind) {
    case Kind::Pin: return {1, 0.35f, 0.3f, 1};
    case Kind::Weld: return {0.8f, 0.8f, 0.85f, 1};
    case Kind::Hinge: return {1, 0.85f, 0.2f, 1};
    case Kind::Motor: return motorOn ? sb::Color{0.3f, 1, 0.45f, 1} : sb::Color{0.55f, 0.62f, 0.55f, 1};
    case Kind::Spring: return {0.4f, 0.75f, 1, 1};
  }
  return {1, 1, 1, 1};
}

void fillEnds(sb::Joint::Def& d, sb::RigidBody& own, sb::RigidBody* other, sb::Vec2 anchor, sb::Vec2 connectedAnchor,
              const Settings& s) {
  d.ownBody = &own;
  d.connectedBody = other;
  d.anchor = anchor;
  d.connectedAnchor = connectedAnchor;
  // The anchors are stated, so a connector loaded in a moved pose joins where it was made.
  d.autoConfigureConnectedAnchor = false;
  d.breakForce = s.breakForce;
}

}  // namespace

std::string_view kindName(Kind kind) { return kNames[static_cast<std::size_t>(kind)]; }

std::optional<Kind> kindNamed(std::string_view name) {
  for (Kind k : kKinds)
    if (kindName(k) == name) return k;
  return std::nullopt;
}

void Connector::reflect(sb::Fields<Connector>& f) {
  f.addEnum("kind", &Connector::kind, {kNames.begin(), kNames.end()});
  f.add("first", &Connector::first).add("second", &Connector::second);
}

sb::Joint* Connector::joint() const {
  if (sb::Joint* j = joint_.get()) return j;
  return object().get<sb::Joint>();
}

sb::Vec2 Connector::worldPoint() const {
  const sb::Joint* j = joint();
  const sb::RigidBody* own = j ? j->attachedRigidbody() : nullptr;
  if (!own) return transform().position().xy();
  return own->transform().transformPoint(j->anchor());
}

sb::Vec2 Connector::secondWorldPoint() const {
  const sb::Joint* j = joint();
  if (!j || kind != Kind::Spring) return worldPoint();
  const sb::RigidBody* other = j->connectedBody();
  return other ? other->transform().transformPoint(j->connectedAnchor()) : j->connectedAnchor();
}

bool Connector::motorOn() const {
  const auto* hinge = object().get<sb::HingeJoint>();
  return kind == Kind::Motor && hinge && hinge->useMotor();
}

void Connector::setMotorOn(bool on) {
  if (kind != Kind::Motor) return;
  auto* hinge = object().get<sb::HingeJoint>();
  if (!hinge || hinge->useMotor() == on) return;
  hinge->setUseMotor(on);
  // Switched off, the friction torque brakes the wheel, so a car stops rather than coasting.
  if (sb::Joint* j = joint())
    if (sb::RigidBody* own = j->attachedRigidbody()) own->wakeUp();
  markedAt_.x = std::numeric_limits<float>::quiet_NaN();  // the marker's colour tells
}

bool Connector::holds(const sb::Object& root) const {
  for (const sb::Object* end : {first.get(), second.get()})
    if (end && &sandbox::itemRoot(const_cast<sb::Object&>(*end)) == &root) return true;
  return false;
}

void Connector::update() {
  const sb::Object* a = first.get();
  const sb::Object* b = second.get();
  // An end deleted (or taken away by a load) takes the connector with it.
  if (!a || a->destroyPending() || (joinsTwo(kind) && (!b || b->destroyPending()))) {
    scene().destroy(&object());
    return;
  }
  // Both ends asleep: nothing moved since the marker was drawn, so a resting build costs a
  // frame no more than its items alone would.
  if (const sb::Joint* j = joint_.get(); j && !std::isnan(markedAt_.x)) {
    const sb::RigidBody* own = j->attachedRigidbody();
    const sb::RigidBody* other = j->connectedBody();
    if (own && !own->isAwake() && (!other || !other->isAwake())) return;
  }
  drawMarker();
}

void Connector::onJointBreak(sb::Joint&) { scene().destroy(&object()); }

void Connector::drawMarker() {
  sb::LineDrawer* line = line_.get();
  if (!line) return;
  const sb::Vec2 at = worldPoint();
  const sb::Vec2 to = secondWorldPoint();
  // Nothing moved since the last frame (a resting build): the marker stands as drawn.
  if (at.x == markedAt_.x && at.y == markedAt_.y && to.x == markedTo_.x && to.y == markedTo_.y) return;
  markedAt_ = at;
  markedTo_ = to;
  line->startColor = line->endColor = colourOf(kind, motorOn());
  if (kind == Kind::Spring) {
    // A zigzag from end to end, its coils across the line between them.
    const sb::Vec2 along = to - at;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    const sb::Vec2 across = length > 0 ? sb::Vec2{-along.y / length, along.x / length} : sb::Vec2{0, 1};
    const int n = kSpringCoils * 2 + 2;
    line->setPointCount(n);
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      const float side = (i == 0 || i == n - 1) ? 0 : (i % 2 ? 1.0f : -1.0f);
      line->setPoint(i, at + along * t + across * (side * kMarkerRadius * 0.8f));
    }
    return;
  }
  // A ring round the point (a square for a weld); a motor's and hinge's carry a spoke that
  // turns with the first item, so the turning shows.
  const int sides = kind == Kind::Weld ? 4 : 6;
  const float turn = first ? first->transform().rotation() * sb::kDegToRad : 0;
  const bool spoke = kind == Kind::Hinge || kind == Kind::Motor;
  line->setPointCount(sides + 1 + (spoke ? 1 : 0));
  for (int i = 0; i <= sides; ++i) {
    const float a = turn + static_cast<float>(i) * 2 * 3.14159265f / static_cast<float>(sides);
    line->setPoint(i, at + sb::Vec2{std::cos(a), std::sin(a)} * kMarkerRadius);
  }
  if (spoke) line->setPoint(sides + 1, at);
}

Connector* connectAt(sb::Scene& scene, Kind kind, sb::Object& first, sb::Object* second, sb::Vec2 anchor,
                     sb::Vec2 connectedAnchor, const Settings& s, std::optional<float> rest) {
  sb::RigidBody* own = bodyOf(first);
  sb::RigidBody* other = second ? bodyOf(*second) : nullptr;
  if (!own || joinsTwo(kind) != (second != nullptr) || (second && (!other || other == own))) return nullptr;
  sb::Object& o = scene.createObject("Connector");
  auto& c = o.add<Connector>();
  c.kind = kind;
  c.first = &own->object();
  c.second = other ? &other->object() : nullptr;
  switch (kind) {
    case Kind::Pin:
    case Kind::Hinge:
    case Kind::Motor: {
      sb::HingeJoint::Def d;
      fillEnds(d, *own, other, anchor, connectedAnchor, s);
      d.useLimits = kind != Kind::Pin && s.useLimits;
      d.lowerAngle = s.lowerAngle;
      d.upperAngle = s.upperAngle;
      if (kind == Kind::Motor) {
        d.useMotor = s.motorOn;
        d.motorSpeed = s.motorSpeed;
        d.maxMotorTorque = s.motorTorque;
        d.friction = s.motorTorque;
      }
      auto& hinge = o.add<sb::HingeJoint>();
      if (rest) hinge.setRestAngle(*rest);
      hinge.define(d);
      c.joint_ = &hinge;
      break;
    }
    case Kind::Weld: {
      sb::WeldJoint::Def d;
      fillEnds(d, *own, other, anchor, connectedAnchor, s);
      auto& weld = o.add<sb::WeldJoint>();
      weld.define(d);
      c.joint_ = &weld;
      break;
    }
    case Kind::Spring: {
      sb::DistanceJoint::Def d;
      fillEnds(d, *own, other, anchor, connectedAnchor, s);
      d.enableCollision = true;
      d.autoConfigureDistance = s.springLength < 0;
      d.distance = s.springLength < 0 ? 1 : s.springLength;
      d.springHertz = s.springHertz;
      d.springDamping = s.springDamping;
      auto& spring = o.add<sb::DistanceJoint>();
      spring.define(d);
      c.joint_ = &spring;
      break;
    }
  }
  auto& line = o.add<sb::LineDrawer>();
  line.layer = std::string(vocab::kRopeLayer);
  line.order = vocab::kRopeOrder + 1;
  line.startWidth = line.endWidth = kMarkerWidth;
  c.line_ = &line;
  c.update();
  return &c;
}

Connector* connect(sb::Scene& scene, Kind kind, sb::Object& first, sb::Object* second, sb::Vec2 firstPoint,
                   sb::Vec2 secondPoint, const Settings& s) {
  sb::RigidBody* own = bodyOf(first);
  sb::RigidBody* other = second ? bodyOf(*second) : nullptr;
  if (!own || (second && !other)) return nullptr;
  const sb::Vec2 at = joinsTwo(kind) ? secondPoint : firstPoint;
  if (kind == Kind::Spring)
    return connectAt(scene, kind, first, second, own->transform().inverseTransformPoint(firstPoint),
                     other->transform().inverseTransformPoint(secondPoint), s);
  return connectAt(scene, kind, first, second, own->transform().inverseTransformPoint(at),
                   other ? other->transform().inverseTransformPoint(at) : at, s);
}

Settings settingsOf(const Connector& c) {
  Settings s;
  const sb::Joint* j = c.joint();
  if (!j) return s;
  s.breakForce = j->breakForce();
  if (const auto* hinge = dynamic_cast<const sb::HingeJoint*>(j)) {
    s.useLimits = hinge->useLimits();
    s.lowerAngle = hinge->lowerAngle();
    s.upperAngle = hinge->upperAngle();
    s.motorSpeed = hinge->motorSpeed();
    s.motorTorque = hinge->maxMotorTorque();
    s.motorOn = hinge->useMotor();
  } else if (const auto* spring = dynamic_cast<const sb::DistanceJoint*>(j)) {
    // Not made yet, it measures itself at the next step: it keeps the gap it has now.
    s.springLength = spring->isConnected() || !spring->autoConfigureDistance()
                         ? spring->distance()
                         : sb::distance(c.worldPoint(), c.secondWorldPoint());
    s.springHertz = spring->springHertz();
    s.springDamping = spring->springDamping();
  }
  return s;
}

std::vector<Connector*> connectorsOf(const sb::Scene& scene) {
  std::vector<Connector*> out;
  for (sb::Object* root : scene.roots())
    if (!root->destroyPending())
      if (auto* c = root->get<Connector>()) out.push_back(c);
  return out;
}

int cutConnectors(sb::Scene& scene, sb::Object& part) {
  const sb::Object& root = sandbox::itemRoot(part);
  int cut = 0;
  for (Connector* c : connectorsOf(scene)) {
    if (!c->holds(root)) continue;
    // Let go now, so nothing of this frame still feels it.
    if (sb::Joint* j = c->joint()) j->setEnabled(false);
    scene.destroy(&c->object());
    ++cut;
  }
  return cut;
}

}  // namespace build
