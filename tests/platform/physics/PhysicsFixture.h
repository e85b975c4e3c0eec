#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace sb::test {

inline constexpr float kStep = 0.02f;

/// Writes down every contact, trigger and joint-break callback its object receives.
struct Recorder : Component {
  static constexpr const char* kTypeName = "TestRecorder";
  struct Event {
    std::string kind;
    std::string other;  // name of the other collider's object
    std::uint64_t frame;
    Collision collision;
  };
  std::vector<Event> events;

  void onCollisionEnter(const Collision& c) override { add("enter", c.collider, c); }
  void onCollisionStay(const Collision& c) override { add("stay", c.collider, c); }
  void onTriggerEnter(Collider& other) override { add("triggerEnter", &other, {}); }
  void onTriggerStay(Collider& other) override { add("triggerStay", &other, {}); }
  void onJointBreak(Joint& j) override {
    events.push_back({"break", j.broken() && !j.isConnected() ? "broken" : "whole", scene().time().frameCount(), {}});
  }

  int count(const std::string& kind, const std::string& other = "") const {
    int n = 0;
    for (const auto& e : events) n += e.kind == kind && (other.empty() || e.other == other);
    return n;
  }

 private:
  void add(const char* kind, Collider* other, const Collision& c) {
    events.push_back({kind, other->object().name(), scene().time().frameCount(), c});
  }
};

/// A fresh scene with its physics world per test, and short ways to make bodies.
class PhysicsTest : public ::testing::Test {
 protected:
  Scene scene;
  PhysicsWorld& world = scene.addSystem<PhysicsWorld>();

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.frame(kStep);
  }

  /// A box collider at pos; with a dynamic body of the given mass unless mass is 0 (static).
  Object& box(const std::string& name, Vec2 pos, Vec2 size, float mass = 0, Object* parent = nullptr) {
    Object& o = scene.createObject(name, parent);
    o.transform().setPosition(pos);
    if (mass > 0) o.add<RigidBody>().setMass(mass);
    o.add<Collider>().setBox(size);
    return o;
  }

  Object& ball(const std::string& name, Vec2 pos, float radius, float mass = 0) {
    Object& o = scene.createObject(name);
    o.transform().setPosition(pos);
    if (mass > 0) o.add<RigidBody>().setMass(mass);
    o.add<Collider>().setCircle(radius);
    return o;
  }

  static RigidBody& body(Object& o) { return *o.get<RigidBody>(); }
  static Collider& collider(Object& o) { return *o.get<Collider>(); }
};

}  // namespace sb::test
