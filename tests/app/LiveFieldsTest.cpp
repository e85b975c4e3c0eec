// A joint field that a script's `set` writes reaches the live joint: at once where Box2D can
// change it, by making the joint anew where it cannot.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LiveFields.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace {

constexpr float kStep = 0.02f;

TEST(LiveFieldsTest, JointFieldsReachTheLiveJoint) {
  // A 1 kg box at the origin hangs at rest from a world point one unit above it, on a hinge or
  // on a rope one unit long; the fields are set once it hangs, then it runs 1.5 s.
  struct Case {
    const char* name;
    bool rope;
    std::vector<std::pair<const char*, nlohmann::json>> fields;
    std::function<void(sb::Object& bob, float lowestY)> check;
  };
  const Case cases[] = {
      {"motor", false, {{"motorSpeed", 90}, {"useMotor", true}},
       [](sb::Object& bob, float) { EXPECT_NEAR(bob.get<sb::HingeJoint>()->jointSpeed(), 90, 1); }},
      {"limits", false, {{"useLimits", true}, {"lowerAngle", 30}, {"upperAngle", 60}},
       // Gravity holds it against the lower limit, within Box2D's few degrees of give.
       [](sb::Object& bob, float) { EXPECT_NEAR(bob.get<sb::HingeJoint>()->jointAngle(), 30, 3); }},
      // Pinned at its right edge instead: it swings down below where it hung.
      {"anchor", false, {{"anchor", {1, 0}}}, [](sb::Object&, float lowestY) { EXPECT_LT(lowestY, -0.5f); }},
      {"break force", false, {{"breakForce", 1}},
       [](sb::Object& bob, float lowestY) {
         EXPECT_EQ(bob.get<sb::HingeJoint>(), nullptr);
         EXPECT_LT(lowestY, -5);
       }},
      {"rope length", true, {{"distance", 2}},
       [](sb::Object& bob, float) { EXPECT_NEAR(bob.transform().position().y, -1, 0.05f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sb::Scene scene;
    scene.addSystem<sb::PhysicsWorld>();
    sb::Object& bob = scene.createObject("bob");
    bob.add<sb::RigidBody>().setMass(1);
    bob.add<sb::Collider>().setBox({0.5f, 0.5f});
    sb::Joint* joint = nullptr;
    if (c.rope) {
      sb::DistanceJoint::Def d;
      d.connectedAnchor = {0, 1};
      auto& rope = bob.add<sb::DistanceJoint>();
      rope.define(d);
      joint = &rope;
    } else {
      sb::HingeJoint::Def d;
      d.anchor = {0, 1};
      auto& hinge = bob.add<sb::HingeJoint>();
      hinge.define(d);
      joint = &hinge;
    }
    for (int i = 0; i < 5; ++i) scene.frame(kStep);
    for (const auto& [field, value] : c.fields) {
      std::string error;
      ASSERT_TRUE(sb::ContentLoader::setField(*joint, field, value, nullptr, error)) << error;
      app::applyWrittenFields(*joint, field);
    }
    float lowest = 0;
    for (int i = 0; i < 75; ++i) {
      scene.frame(kStep);
      lowest = std::min(lowest, bob.transform().position().y);
    }
    c.check(bob, lowest);
  }
}

}  // namespace
