#pragma once
// A fresh sandbox scene per test: a main camera with display (blood template, two screams, the
// explosion sound and effect), a silent audio system with the clips the weapons play, a bullet
// template, ragdolls built in code and hand weapons made by name and tag.
#include <gtest/gtest.h>

#include "common/FloatingRagdoll.h"
#include "common/GameScene.h"

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"
#include "sandbox/display.h"
#include "sandbox/stickPress.h"
#include "weapons/StunSpark.h"
#include "weapons/metak1.h"
#include "weapons/puska.h"

namespace wtest {

struct WeaponFixture : ::testing::Test {
  sb::AudioSystem audio{sb::AudioOutput::Silent, 16};
  sb::Scene scene{"SampleScene"};
  sb::Object& cam = makeCamera();
  display& d = cam.add<display>();
  sb::Object& bloodTemplate = scene.createTemplate("blood");
  sb::Object& bulletTemplate = makeBulletTemplate();
  sb::Object& sparkTemplate = makeSparkTemplate();
  // An explosion that stays until something removes it.
  sb::Object& effectTemplate = scene.createTemplate("boom");

  void SetUp() override {
    ASSERT_TRUE(audio.loadRecipe("scream", gametest::toneRecipe(1.0), "scream.json"));
    ASSERT_TRUE(audio.loadRecipe("hit", gametest::toneRecipe(0.3), "hit.json"));
    ASSERT_TRUE(audio.loadRecipe("explosion", gametest::toneRecipe(1.5), "explosion.json"));
    d.stickDead = {sb::AudioClip{"scream"}, sb::AudioClip{"scream"}};
    d.krvObject = &bloodTemplate;
    d.sounds = {sb::AudioClip{"explosion"}, sb::AudioClip{"hit"}};
    d.explosion = &effectTemplate;
  }

  sb::Object& makeCamera() { return gametest::makeMainCamera(scene); }

  /// A small bullet without gravity, mass 1.
  sb::Object& makeBulletTemplate() {
    sb::Object& b = scene.createTemplate("metak");
    auto& body = b.add<sb::RigidBody>();
    body.setGravityScale(0);
    body.setMass(1);
    b.add<sb::Collider>().setBox({0.2f, 0.08f});
    b.add<metak1>();
    return b;
  }

  sb::Object& makeSparkTemplate() {
    sb::Object& s = scene.createTemplate("struja");
    s.add<StunSpark>().life = 0.3f;
    return s;
  }

  /// The floating ragdoll of eleven parts (common/FloatingRagdoll.h), parts 7 to 10 kept from
  /// turning.
  stick& makeRagdoll(sb::Vec2 at, const std::string& name = "Stick(Clone)") {
    return gametest::makeFloatingRagdoll(scene, at, name, true);
  }

  /// A hand-held item named as a spawned copy ("noz4(Clone)"), not yet held.
  puska& makeWeapon(const std::string& name, const std::string& tag, sb::Vec2 at = {0, 0}) {
    sb::Object& w = scene.createObject(name);
    w.setTag(tag);
    w.transform().setPosition(at);
    w.add<sb::RigidBody>().setGravityScale(0);
    w.add<sb::Collider>().setBox({0.8f, 0.25f});
    w.add<sb::SoundPlayer>().setClip(sb::AudioClip{"hit"});
    w.add<stickPress>();
    puska& p = w.add<puska>();
    p.metak = &bulletTemplate;
    p.strujaEffect = &sparkTemplate;
    return p;
  }

  static void hold(puska& w, bool held = true) { w.object().get<stickPress>()->press = held; }

  /// What the physics reports when something touches part i of a ragdoll.
  static sb::Collision touching(stick& s, int part, sb::Vec2 point = {0.1f, 0.1f}) {
    sb::Collision c;
    c.collider = s.childrens[static_cast<std::size_t>(part)].get();
    c.object = &c.collider->object();
    c.rigidbody = c.object->get<sb::RigidBody>();
    c.point = point;
    return c;
  }

  int countRoots(const std::string& name) const {
    int n = 0;
    for (sb::Object* o : scene.roots())
      if (o->name() == name && !o->destroyPending()) ++n;
    return n;
  }
  int bloodCount() const { return countRoots("blood(Clone)"); }
  int bulletCount() const { return countRoots("metak(Clone)"); }
  int effectCount() const { return countRoots("boom(Clone)"); }
  static bool screaming(stick& s) { return s.object().get<sb::SoundPlayer>()->isPlaying(); }
  static bool sounding(puska& w) { return w.object().get<sb::SoundPlayer>()->isPlaying(); }

  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) scene.frame(dt);
  }
};

}  // namespace wtest
