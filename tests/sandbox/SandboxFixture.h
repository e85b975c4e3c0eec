#pragma once
// A fresh sandbox scene per test: the game's systems, a main camera with display on it, and
// helpers to make pressable bodies and feed the pointer.
#include <gtest/gtest.h>

#include "common/GameScene.h"

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UiSystem.h"
#include "sandbox/display.h"
#include "sandbox/stickPress.h"

namespace sbtest {

struct SandboxFixture : ::testing::Test {
  sb::Scene scene{"SampleScene"};
  sb::Object& cam = makeCamera();
  sb::Camera& camera = *cam.get<sb::Camera>();
  display& d = cam.add<display>();

  sb::Object& makeCamera() { return gametest::makeMainCamera(scene); }

  sb::Input& input() { return scene.system<sb::InputSystem>().input(); }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) scene.frame(dt);
  }
  sb::Vec2 screenOf(sb::Vec2 world) const { return camera.worldToScreen(world); }

  /// A 1x1 dynamic body without gravity (it stays where it is put).
  sb::Object& makeBody(const std::string& name, sb::Vec2 at, bool pressable = true) {
    sb::Object& o = scene.createObject(name);
    o.transform().setPosition(at);
    auto& body = o.add<sb::RigidBody>();
    body.setGravityScale(0);
    o.add<sb::Collider>().setBox({1, 1});
    if (pressable) o.add<stickPress>();
    return o;
  }

  /// The pointer anchor: a kinematic body with a hinge, as the sandbox scene has it.
  sb::Object& makeAnchor() {
    sb::Object& a = scene.createObject("MouseHinge");
    a.setLayer("Ignore Raycast");
    a.add<sb::RigidBody>().setKinematic(true);
    a.add<sb::HingeJoint>();
    d.mouseHinge = &a;
    return a;
  }
};

}  // namespace sbtest
