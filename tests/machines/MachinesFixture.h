#pragma once
// A sandbox scene per test: the scene controller on the main camera (two screams, the shared
// sounds, a blood template, four spark looks), a silent audio system whose play serials count
// the sounds started, floating ragdolls of eleven hinged parts built in code, and plain items.
#include <gtest/gtest.h>

#include "common/GameScene.h"

#include <cmath>
#include <string>
#include <vector>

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

namespace mtest {

inline constexpr int kParts = 11;
inline constexpr float kStep = 0.02f;
// Heavy enough that no push in these tests reaches the physics' speed cap of 2 units a step.
inline constexpr float kPartMass = 20;
inline constexpr float kItemMass = 10;

struct MachinesFixture : ::testing::Test {
  sb::AudioSystem audio{sb::AudioOutput::Silent, 32};
  sb::Scene scene{"SampleScene"};
  sb::Object& cam = gametest::makeMainCamera(scene);
  display& d = cam.add<display>();
  sb::Object& bloodTemplate = scene.createTemplate("blood");
  sb::Object& ownBlood = scene.createTemplate("sawBlood");

  void SetUp() override {
    for (const char* clip : {"scream1", "scream2", "cut", "zap", "splash", "probe", "hit"})
      ASSERT_TRUE(audio.loadRecipe(clip, gametest::toneRecipe(1.0), clip));
    d.stickDead = {sb::AudioClip{"scream1"}, sb::AudioClip{"scream2"}};
    d.sounds = {sb::AudioClip{"hit"}, sb::AudioClip{"cut"}, sb::AudioClip{"hit"}};
    d.krvObject = &bloodTemplate;
    d.strujaEffects = {sb::Sprite{"spark0"}, sb::Sprite{"spark1"}, sb::Sprite{"spark2"}, sb::Sprite{"spark3"}};
  }

  /// An eleven-part ragdoll floating without gravity: child 0 the head "glava", child 1 the torso
  /// "telo1", the rest "stick", every part but the torso hinged to it; a voice on the root.
  stick& makeRagdoll(sb::Vec2 at, const std::string& name = "Stick(Clone)") {
    sb::Object& root = scene.createObject(name);
    root.setTag("stick");
    root.transform().setPosition(at);
    root.add<sb::SoundPlayer>();
    stick& s = root.add<stick>();
    for (int i = 0; i < kParts; ++i) {
      sb::Object& part = scene.createObject("part" + std::to_string(i), &root);
      part.setTag(i == 0 ? "glava" : i == 1 ? "telo1" : "stick");
      part.transform().setLocalPosition(sb::Vec3{0.35f * static_cast<float>(i % 3), 0.35f * static_cast<float>(i / 3), 0});
      auto& body = part.add<sb::RigidBody>();
      body.setGravityScale(0);
      body.setMass(kPartMass);
      auto& collider = part.add<sb::Collider>();
      collider.setBox({0.2f, 0.2f});
      s.childrens.push_back(&collider);
      part.add<stickPress>().father = &root;
    }
    auto* torso = part(s, 1).get<sb::RigidBody>();
    for (int i = 0; i < kParts; ++i)
      if (i != 1) part(s, i).add<sb::HingeJoint>().setConnectedBody(torso);
    return s;
  }

  /// A floating body that is no ragdoll part.
  sb::Object& makeItem(const std::string& name, const std::string& tag, sb::Vec2 at = {5, 5}) {
    sb::Object& o = scene.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    auto& body = o.add<sb::RigidBody>();
    body.setGravityScale(0);
    body.setMass(kItemMass);
    o.add<sb::Collider>().setBox({0.3f, 0.3f});
    return o;
  }

  /// A sound player on its own object, with a clip set.
  sb::SoundPlayer& makePlayer(const std::string& clip = "") {
    auto& p = scene.createObject("speaker").add<sb::SoundPlayer>();
    if (!clip.empty()) p.setClip(sb::AudioClip{clip});
    return p;
  }

  /// What the physics reports when `other` touches a hazard.
  static sb::Collision touching(sb::Object& other, sb::Vec2 point = {0.1f, 0.1f}) {
    sb::Collision c;
    c.collider = other.get<sb::Collider>();
    c.object = &other;
    c.rigidbody = other.get<sb::RigidBody>();
    c.point = point;
    return c;
  }
  static sb::Object& part(stick& s, int i) { return s.childrens[static_cast<std::size_t>(i)]->object(); }
  static sb::Collider& collider(stick& s, int i) { return *s.childrens[static_cast<std::size_t>(i)]; }
  static bool hasHinge(stick& s, int i) { return part(s, i).get<sb::HingeJoint>() != nullptr; }
  /// The force a body at rest took in the last step, from its velocity (no gravity).
  static sb::Vec2 lastForce(sb::Object& o) {
    const auto* body = o.get<sb::RigidBody>();
    return body->velocity() * body->mass() / kStep;
  }

  /// The ragdoll's momentum: what outside forces changed, whatever the joints passed on
  /// between the parts.
  static sb::Vec2 momentum(stick& s) {
    sb::Vec2 sum;
    for (int i = 0; i < kParts; ++i) sum += part(s, i).get<sb::RigidBody>()->velocity() * kPartMass;
    return sum;
  }

  /// Starts a probe sound and returns its serial: the difference between two probes, less one,
  /// is how many sounds started in between.
  std::uint64_t probe() { return audio.play(sb::AudioClip{"probe"}).serial; }

  int countRoots(const std::string& name) const {
    int n = 0;
    for (sb::Object* o : scene.roots())
      if (o->name() == name && !o->destroyPending()) ++n;
    return n;
  }
  int bloodCount() const { return countRoots("blood(Clone)"); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.frame(kStep);
  }
};

}  // namespace mtest
