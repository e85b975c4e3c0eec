#pragma once
// A sandbox scene per test: the scene controller on the main camera with two screams, the
// trampoline, loudspeaker and lamp pictures and a blood template; a silent audio system with
// a horn, a payout and a hiss; ragdolls of eleven parts built in code, floating without gravity.
#include <gtest/gtest.h>

#include "common/GameScene.h"

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/stick.h"
#include "sandbox/display.h"
#include "sandbox/stickPress.h"

namespace mvtest {

struct MoversFixture : ::testing::Test {
  sb::AudioSystem audio{sb::AudioOutput::Silent, 16};
  sb::Scene scene{"SampleScene"};
  sb::Object& cam = gametest::makeMainCamera(scene);
  display& d = cam.add<display>();

  void SetUp() override {
    for (const char* clip : {"scream", "horn", "payout", "hiss"})
      ASSERT_TRUE(audio.loadRecipe(clip, gametest::toneRecipe(1.0), clip));
    d.stickDead = {sb::AudioClip{"scream"}, sb::AudioClip{"scream"}};
    d.krvObject = &scene.createTemplate("blood");
    d.skakaonica = {sb::Sprite{"bed_rest"}, sb::Sprite{"bed_pressed"}};
    d.zvucnik = {sb::Sprite{"speaker_rest"}, sb::Sprite{"speaker_pulse"}};
    d.lampaLight = {sb::Sprite{"lamp_lit"}, sb::Sprite{"lamp_dark"}};
    d.magnetOn = {sb::Sprite{"switch_off"}, sb::Sprite{"switch_on"}};
    d.lampaOn = {sb::Sprite{"lamp_button_off"}, sb::Sprite{"lamp_button_on"}};
  }

  /// An 11-part ragdoll at `at` (child 0 the head "glava", child 1 the torso "telo1" at the
  /// root's position, the rest "stick"), hinged to the torso, without gravity.
  stick& makeRagdoll(sb::Vec2 at, const std::string& name = "Stick(Clone)") {
    sb::Object& root = scene.createObject(name);
    root.setTag("stick");
    root.transform().setPosition(at);
    root.add<sb::SoundPlayer>();
    stick& s = root.add<stick>();
    sb::RigidBody* torsoBody = nullptr;
    for (int i = 0; i < 11; ++i) {
      sb::Object& part = scene.createObject("part" + std::to_string(i), &root);
      part.setTag(i == 0 ? "glava" : i == 1 ? "telo1" : "stick");
      const float y = i == 0 ? 0.45f : i == 1 ? 0.0f : -0.3f - 0.08f * static_cast<float>(i);
      part.transform().setLocalPosition(sb::Vec3{0, y, 0});
      auto& body = part.add<sb::RigidBody>();
      body.setGravityScale(0);
      auto& collider = part.add<sb::Collider>();
      collider.setBox({0.3f, 0.3f});
      s.childrens.push_back(&collider);
      if (i == 1) torsoBody = &body;
      else part.add<sb::HingeJoint>().setConnectedBody(torsoBody);
    }
    return s;
  }

  /// A loose body without gravity: a box of the given mass at `at`.
  sb::Object& makeBody(const std::string& name, sb::Vec2 at, float mass = 1, sb::Vec2 size = {0.4f, 0.4f}) {
    sb::Object& o = scene.createObject(name);
    o.transform().setPosition(at);
    auto& body = o.add<sb::RigidBody>();
    body.setGravityScale(0);
    body.setMass(mass);
    o.add<sb::Collider>().setBox(size);
    return o;
  }

  static sb::Vec2 velocity(const sb::Object& o) { return o.get<sb::RigidBody>()->velocity(); }
  static const std::string& spriteOf(const sb::Object& o) { return o.get<sb::SpriteRenderer>()->sprite.name; }

  int countRoots(const std::string& name) const {
    int n = 0;
    for (sb::Object* o : scene.roots())
      if (o->name() == name && !o->destroyPending()) ++n;
    return n;
  }

  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) scene.frame(dt);
  }
  /// Runs frames until `seconds` of game time have passed.
  void seconds(double s, float dt = 1.0f / 60) {
    const double end = scene.time().time() + s;
    while (scene.time().time() + 1e-9 < end) scene.frame(dt);
  }
};

}  // namespace mvtest
