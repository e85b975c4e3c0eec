#pragma once
// A sandbox scene per test: the scene controller on the main camera with two screams, the
// trampoline, loudspeaker and lamp pictures and a blood template; a silent audio system with
// a horn, a payout and a hiss; ragdolls of eleven parts built in code, floating without gravity.
#include <gtest/gtest.h>

#include "common/FloatingRagdoll.h"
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

  /// The floating ragdoll of eleven parts (common/FloatingRagdoll.h), every part free to turn.
  stick& makeRagdoll(sb::Vec2 at, const std::string& name = "Stick(Clone)") {
    return gametest::makeFloatingRagdoll(scene, at, name, false);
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
