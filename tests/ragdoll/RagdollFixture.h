#pragma once
// A sandbox scene with a code-built ragdoll of 11 parts: the scene controller on the main
// camera with two scream clips and a blood template, three zombie reference ragdolls, and a
// silent audio system whose play serials count the screams.
#include <gtest/gtest.h>

#include "common/GameScene.h"

#include <array>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/JointBrokeDetect.h"
#include "ragdoll/blood.h"
#include "ragdoll/stick.h"
#include "sandbox/display.h"

namespace sbtest {

inline constexpr int kParts = 11;
inline constexpr std::array<int, 6> kMotorParts{0, 2, 7, 8, 9, 10};
inline constexpr std::array<int, 4> kFrozenParts{7, 8, 9, 10};

inline std::string beep(double seconds) { return gametest::toneRecipe(seconds); }

struct RagdollFixture : ::testing::Test {
  sb::AudioSystem audio{sb::AudioOutput::Silent, 16};
  sb::Scene scene{"SampleScene"};
  sb::Object& cam = makeCamera();
  display& d = cam.add<display>();

  sb::Object& makeCamera() { return gametest::makeMainCamera(scene); }

  void SetUp() override {
    for (const char* clip : {"scream1", "scream2", "probe"}) ASSERT_TRUE(audio.loadRecipe(clip, beep(0.5), clip));
    d.stickDead = {sb::AudioClip{"scream1"}, sb::AudioClip{"scream2"}};
    d.krvObject = &makeBloodTemplate(3, 0);
    d.zombie1Real = &makeRagdoll("zombie1Real", true, "z1");
    d.zombie2Real = &makeRagdoll("zombie2Real", true, "z2");
    d.zombie3Real = &makeRagdoll("zombie3Real", true, "z3");
  }

  /// A blood template: the splash root and `drops` droplets (without gravity when asked).
  sb::Object& makeBloodTemplate(int drops, float gravityScale = 1) {
    sb::Object& root = scene.createTemplate("blood");
    root.add<blood>();
    for (int i = 0; i < drops; ++i) {
      sb::Object& drop = scene.createObject("drop" + std::to_string(i), &root);
      drop.transform().setLocalPosition(sb::Vec3{0.5f * static_cast<float>(i), 0, 0});
      auto& body = drop.add<sb::RigidBody>();
      body.setMass(0.5f);
      body.setGravityScale(gravityScale);
      drop.add<sb::Collider>().setCircle(0.1f);
      drop.add<sb::SpriteRenderer>().sprite = sb::Sprite{"blood_drop"};
    }
    return root;
  }

  /// An 11-part ragdoll: every part a box hinged to the torso (part 1), motors on parts 0, 2
  /// and 7 to 10, frozen rotation on 7 to 10, a health bar 1.75 wide, a voice. A template when
  /// asked (the zombie references); part sprites are named "<prefix>_<index>".
  sb::Object& makeRagdoll(const std::string& name, bool asTemplate = false, const std::string& prefix = "human",
                          sb::Vec2 at = {0, 3}) {
    sb::Object& root = asTemplate ? scene.createTemplate(name) : scene.createObject(name);
    root.setTag("stick");
    root.transform().setPosition(at);
    auto& s = root.add<stick>();
    root.add<sb::SoundPlayer>();
    std::vector<sb::Object*> parts;
    for (int i = 0; i < kParts; ++i) {
      sb::Object& p = scene.createObject("part" + std::to_string(i), &root);
      p.setTag(i == 0 ? "glava" : i == 1 ? "telo1" : "stick");
      p.transform().setLocalPosition(sb::Vec3{0.3f * static_cast<float>(i % 4) - 0.45f, 0.4f * static_cast<float>(i / 4), 0});
      auto& body = p.add<sb::RigidBody>();
      body.setFreezeRotation(i >= 7);
      s.childrens.emplace_back(&p.add<sb::Collider>());
      p.get<sb::Collider>()->setBox({0.2f, 0.3f});
      p.add<sb::SpriteRenderer>().sprite = sb::Sprite{prefix + "_" + std::to_string(i)};
      parts.push_back(&p);
    }
    for (int i = 0; i < kParts; ++i) {
      if (i == 1) continue;
      auto& hinge = parts[static_cast<std::size_t>(i)]->add<sb::HingeJoint>();
      hinge.setConnectedBody(parts[1]->get<sb::RigidBody>());
      const bool motor = i == 0 || i == 2 || i >= 7;
      hinge.setUseMotor(motor);
      hinge.setMaxMotorTorque(50);
    }
    sb::Object& bar = scene.createObject("healthBar", &root);
    bar.transform().setLocalScale({1.75f, 1});
    bar.add<sb::SpriteRenderer>();
    s.healthBar = &bar;
    return root;
  }

  /// Starts a probe sound and returns its serial: the difference between two probes, less
  /// one, is how many sounds started in between.
  std::uint64_t probe() { return audio.play(sb::AudioClip{"probe"}).serial; }

  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) scene.frame(dt);
  }

  /// Every root object named name.
  std::vector<sb::Object*> rootsNamed(const std::string& name) const {
    std::vector<sb::Object*> out;
    for (sb::Object* r : scene.roots())
      if (r->name() == name) out.push_back(r);
    return out;
  }

  static sb::Object& part(const stick& s, int i) { return s.childrens[static_cast<std::size_t>(i)]->object(); }
  static float barWidth(const stick& s) { return s.healthBar->transform().localScale().x; }
};

}  // namespace sbtest
