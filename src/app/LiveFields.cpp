#include "app/LiveFields.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Object.h"
#include "platform/core/ValueLimits.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/RigidBody.h"

namespace app {
namespace {

using nlohmann::json;

std::string numberText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

bool inRange(const std::string& where, double d, float limit, std::string& error) {
  if (std::fabs(d) <= limit) return true;
  error = where + ": " + numberText(d) + " is outside " + numberText(-limit) + " to " + numberText(limit);
  return false;
}

// One number within +-limit; the messages are worded as the content loader's.
bool readNumber(const std::string& where, const json& v, float limit, const char* expected, float& out,
                std::string& error) {
  if (!v.is_number()) {
    error = where + ": expected " + expected;
    return false;
  }
  if (!inRange(where, v.get<double>(), limit, error)) return false;
  out = v.get<float>();
  return true;
}

// A list of minCount to maxCount numbers, each within +-limit, into out.
bool readList(const std::string& where, const json& v, std::size_t minCount, std::size_t maxCount, float limit,
              const char* expected, float* out, std::string& error) {
  bool ok = v.is_array() && v.size() >= minCount && v.size() <= maxCount;
  for (std::size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
  if (!ok) {
    error = where + ": expected " + expected;
    return false;
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!inRange(where, v[i].get<double>(), limit, error)) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

}  // namespace

std::optional<bool> setLiveState(sb::Object& o, const std::string& field, const json& value, std::string& error) {
  if (field.rfind("Transform.", 0) == 0) {
    sb::Transform& t = o.transform();
    if (field == "Transform.position") {
      float p[3] = {0, 0, t.position().z};
      if (!readList(field, value, 2, 3, sb::limits::kMaxCoordinate, "[x, y] or [x, y, z]", p, error)) return false;
      t.setPosition(sb::Vec3{p[0], p[1], p[2]});
      return true;
    }
    if (field == "Transform.rotation") {
      float r = 0;
      if (!readNumber(field, value, sb::limits::kMaxAngle, "a number (degrees)", r, error)) return false;
      t.setRotation(r);
      return true;
    }
    error = field + ": unknown field (position and rotation can be set)";
    return false;
  }
  const bool linear = field == "RigidBody.velocity";
  if (!linear && field != "RigidBody.angularVelocity") return std::nullopt;
  sb::RigidBody* body = o.get<sb::RigidBody>();
  if (!body) {
    error = o.name() + " has no RigidBody component";
    return false;
  }
  if (linear) {
    float v[2] = {0, 0};
    if (!readList(field, value, 2, 2, sb::physics::kMaxSpeed, "[x, y]", v, error)) return false;
    body->setVelocity({v[0], v[1]});
  } else {
    float w = 0;
    if (!readNumber(field, value, sb::physics::kMaxSpin, "a number (degrees a second)", w, error)) return false;
    body->setAngularVelocity(w);
  }
  body->wakeUp();
  return true;
}

namespace {

// A joint takes its motor, limits, distance and break force on the live joint; anything else
// (the other body, the anchors, collision) is a new joint, made at the next step. A hinge made
// anew on the same body keeps the rest it was measured from, so its limits stay where they were.
void applyJointField(sb::Joint& j, const std::string& field) {
  if (field == "breakForce") {
    j.setBreakForce(j.breakForce());
    return;
  }
  if (auto* hinge = dynamic_cast<sb::HingeJoint*>(&j)) {
    if (field == "useMotor" || field == "motorSpeed" || field == "maxMotorTorque" || field == "friction") {
      hinge->setMaxMotorTorque(hinge->maxMotorTorque());
      hinge->setFriction(hinge->friction());
      hinge->setMotorSpeed(hinge->motorSpeed());  // wakes both bodies
      return;
    }
    if (field == "useLimits" || field == "lowerAngle" || field == "upperAngle") {
      hinge->setLimits(hinge->lowerAngle(), hinge->upperAngle());
      hinge->setUseLimits(hinge->useLimits());
      return;
    }
    if (field != "connectedBody") hinge->takeRestFrom(*hinge);
  } else if (auto* rope = dynamic_cast<sb::DistanceJoint*>(&j)) {
    if (field == "distance") {
      rope->setDistance(rope->distance());
      return;
    }
    if (field == "maxDistanceOnly") {
      rope->setMaxDistanceOnly(rope->maxDistanceOnly());
      return;
    }
  }
  j.setConnectedBody(j.connectedBody());
}

}  // namespace

void applyWrittenFields(sb::Component& c, const std::string& field) {
  if (auto* joint = dynamic_cast<sb::Joint*>(&c)) {
    applyJointField(*joint, field);
  } else if (auto* body = dynamic_cast<sb::RigidBody*>(&c)) {
    body->refresh();
  } else if (auto* collider = dynamic_cast<sb::Collider*>(&c)) {
    // Friction and bounciness reach the running contacts; anything else is a new shape, and
    // its touches begin again.
    if (field == "friction") collider->setFriction(collider->friction());
    else if (field == "bounciness") collider->setBounciness(collider->bounciness());
    else collider->refresh();
  }
}

}  // namespace app
