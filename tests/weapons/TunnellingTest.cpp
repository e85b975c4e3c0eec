// A bullet as fast as the fastest gun fires, shot from a distance at the thinnest part of a
// shipped ragdoll (a forearm, narrower than one step of the bullet's flight), strikes that part
// wherever in its step the bullet happens to reach it.
#include <gtest/gtest.h>

#include "common/GameScene.h"

#include <string>
#include <vector>

#include "game/ComponentTypes.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "ragdoll/stick.h"
#include "sandbox/display.h"
#include "weapons/Projectile.h"
#include "weapons/SweptFlight.h"
#include "weapons/metak1.h"
#include "weapons/puska.h"

namespace {

// Sits on the target forearm and notes a bullet touching it.
struct StruckByBullet : sb::Component {
  static constexpr const char* kTypeName = "StruckByBullet";
  bool struck = false;
  void onCollisionEnter(const sb::Collision& c) override { struck = struck || (c.object && c.object->get<metak1>()); }
};

struct TunnellingTest : ::testing::Test {
  sb::Scene scene{"SampleScene"};
  sb::Object& cam = gametest::makeMainCamera(scene);
  display& d = cam.add<display>();
  sb::ContentCatalog catalog;
  sb::ContentLoader loader{scene};

  void SetUp() override {
    game::registerAllComponents();
    catalog.open(STICKBOX_CONTENT_DIR);
    loader.checkAssets(&catalog.assets());
    for (const std::string& file : catalog.templateFiles())
      if (file.find("/templates/ragdoll/") != std::string::npos || file.find("/templates/weapons/") != std::string::npos) {
        ASSERT_TRUE(loader.addTemplateFile(file)) << file;
      }
    ASSERT_TRUE(loader.finish());
    d.krvObject = loader.findTemplate("blood");
  }

  /// The gun whose bullet leaves fastest: one step of the shot's force on the lightest bullet.
  std::string fastestGun() const {
    std::string best;
    float bestMass = 0;
    for (int i = 1; i <= 9; ++i) {
      const std::string name = "puska" + std::to_string(i);
      const sb::Object* gun = loader.findTemplate(name);
      if (!gun) continue;
      const float mass = gun->get<puska>()->metak->get<sb::RigidBody>()->mass();
      if (best.empty() || mass < bestMass) {
        best = name;
        bestMass = mass;
      }
    }
    return best;
  }

  /// A shipped "Stick" ragdoll floating upright at a point (no gravity, so it stays in the line
  /// of fire); its right forearm is the target.
  stick& floatingRagdoll(sb::Vec2 at) {
    sb::Object* r = scene.spawn(loader.findTemplate("Stick"), at, 0);
    r->setActive(true);
    for (int i = 0; i < 11; ++i) r->child(i)->get<sb::RigidBody>()->setGravityScale(0);
    return *r->get<stick>();
  }

  /// Fires the gun's bullet leftwards along y from x, as fast as that gun fires it.
  metak1& fire(const std::string& gunName, sb::Vec2 from, bool fast) {
    const sb::Object* bullet = loader.findTemplate(gunName)->get<puska>()->metak.get();
    sb::Object* b = weapons::launch(scene, bullet, {from, {0, 0}, 180, from + sb::Vec2{1, 0}, puska::kShotForce});
    b->get<SweptFlight>()->setEnabled(fast);
    metak1& m = *b->get<metak1>();
    m.father = &scene.createObject(gunName + "(Clone)");
    return m;
  }
};

TEST_F(TunnellingTest, TheFastestBulletStrikesAForearmFromAnyDistance) {
  const std::string gun = fastestGun();
  ASSERT_FALSE(gun.empty());
  const float speed = puska::kShotForce * 0.02f /
                      loader.findTemplate(gun)->get<puska>()->metak->get<sb::RigidBody>()->mass();
  const sb::Object* arm = loader.findTemplate("Stick")->child(6);
  ASSERT_EQ(arm->name(), "lowerArmR");
  const sb::Vec2 armSize = arm->get<sb::Collider>()->size();
  ASSERT_LT(armSize.x + 0.3f, speed * 0.02f) << "the forearm and a bullet are narrower than one step of flight";

  // Ten shooting distances a tenth of a step apart, so the bullet reaches the arm at every
  // point of its step. Without the sweep about half of them skip the arm.
  for (bool fast : {true, false}) {
    int armHits = 0;
    for (int k = 0; k < 10; ++k) {
      const sb::Vec2 figure{0, 20.0f * static_cast<float>(k) + (fast ? 0 : 500)};
      stick& target = floatingRagdoll(figure);
      StruckByBullet& watch = target.object().child(6)->add<StruckByBullet>();
      const sb::Vec2 armAt = figure + arm->transform().localPosition().xy();
      const float armFace = armAt.x + armSize.x / 2;
      // Below the elbow, where the forearm stands in front of the pelvis.
      metak1& bullet = fire(gun, {armFace + 6 + speed * 0.02f * 0.1f * static_cast<float>(k), armAt.y - 0.1f}, fast);
      for (int i = 0; i < 20 && !bullet.contact; ++i) scene.frame(0.02f);
      EXPECT_TRUE(bullet.contact) << "distance step " << k;
      EXPECT_LT(target.health, 10);
      const bool onArm = watch.struck;
      if (fast) {
        EXPECT_TRUE(onArm) << "the bullet passed the forearm at distance step " << k;
      }
      armHits += onArm ? 1 : 0;
      scene.destroy(&target.object());
      scene.frame(0.02f);
    }
    if (!fast) {
      EXPECT_LT(armHits, 10) << "the distances should include some where a plain body skips the arm";
    }
  }
}

}  // namespace
