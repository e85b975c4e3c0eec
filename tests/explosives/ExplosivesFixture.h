#pragma once
// A fresh sandbox scene per test with what explosions reach: the main camera with display (and
// its blood template), physics, and small code-built ragdolls and barrels.
#include <gtest/gtest.h>

#include "common/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "blast/bureExplode.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/stick.h"
#include "sandbox/display.h"

namespace sbtest {

struct ExplosivesFixture : ::testing::Test {
  // First, so it outlives the scene's sound players.
  std::unique_ptr<sb::AudioSystem> audio;
  sb::Scene scene{"SampleScene"};
  sb::Object& cam = makeCamera();
  display& d = cam.add<display>();
  sb::Object& bloodTemplate = makeBloodTemplate();

  sb::Object& makeCamera() { return gametest::makeMainCamera(scene); }

  // A splash that could be pushed if blasts did not skip it.
  sb::Object& makeBloodTemplate() {
    sb::Object& t = scene.createTemplate("blood");
    t.add<sb::RigidBody>().setGravityScale(0);
    auto& area = t.add<sb::Collider>();
    area.setCircle(0.2f);
    area.setTrigger(true);
    d.krvObject = &t;
    d.stickDead = {sb::AudioClip{"scream1"}, sb::AudioClip{"scream2"}};
    return t;
  }

  /// A silent sound system that knows an "explosion" clip of the given length.
  void useSilentAudio(float explosionSeconds) {
    audio = std::make_unique<sb::AudioSystem>(sb::AudioOutput::Silent);
    const std::string recipe = R"({"duration": )" + std::to_string(explosionSeconds) +
                               R"(, "layers": [{"type": "tone", "wave": "sine", "freq": 200, "volume": 0.5}]})";
    ASSERT_TRUE(audio->loadRecipe("explosion", recipe, "test"));
  }

  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) scene.frame(dt);
  }

  /// A floating 1x1 body of the given mass (no gravity, so only pushes move it).
  sb::Object& makeBody(const std::string& name, sb::Vec2 at, float mass = 1, sb::Object* parent = nullptr) {
    sb::Object& o = scene.createObject(name, parent);
    o.transform().setPosition(at);
    auto& body = o.add<sb::RigidBody>();
    body.setGravityScale(0);
    body.setMass(mass);
    o.add<sb::Collider>().setBox({1, 1});
    return o;
  }

  /// A ragdoll root tagged "stick" with its controller and voice, one floating part per point.
  stick& makeRagdoll(const std::string& rootName, const std::vector<sb::Vec2>& parts) {
    sb::Object& root = scene.createObject(rootName);
    root.setTag("stick");
    root.add<sb::SoundPlayer>();
    auto& s = root.add<stick>();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      sb::Object& part = makeBody("part" + std::to_string(i), parts[i], 1, &root);
      part.setTag("telo1");
      s.childrens.emplace_back(part.get<sb::Collider>());
    }
    return s;
  }

  /// A heavy floating barrel with the blast component, a sprite and a voice.
  bureExplode& makeBarrel(const std::string& name, sb::Vec2 at) {
    sb::Object& o = makeBody(name, at, 50);
    o.add<sb::SpriteRenderer>();
    auto& b = o.add<bureExplode>();
    b.aSource = &o.add<sb::SoundPlayer>();
    b.audioClip = sb::AudioClip{"explosion"};
    return b;
  }

  int countNamed(const std::string& name) const {
    int n = 0;
    for (sb::Object* o : scene.roots())
      if (o->name() == name && !o->destroyPending()) ++n;
    return n;
  }

  static sb::Vec2 velocityOf(const sb::Object& o) { return o.get<sb::RigidBody>()->velocity(); }
};

}  // namespace sbtest
