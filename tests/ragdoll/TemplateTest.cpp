// The ragdoll, zombie reference and blood templates as the content folder has them, loaded the
// way the game loads them: their layout, and the ragdolls standing and falling limp.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/ShippedTemplates.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/setup/SceneSetup.h"
#include "ragdoll/JointBrokeDetect.h"
#include "ragdoll/RagdollCare.h"
#include "ragdoll/blood.h"
#include "ragdoll/stick.h"
#include "sandbox/display.h"
#include "sandbox/stickPress.h"

namespace {

// Loads the shipped ragdoll and blood templates into a fresh scene for each test and checks both
// the templates and what their spawned copies do. Layout tests read the templates directly through
// tmpl; the others spawn copies, step the scene in 0.02 s frames, then read the stick's flags, the
// parts' positions and how many bodies are awake. Parts are picked by their index in childrens, so
// the behaviour tests lean on the order that RagdollLayout checks. The display added in SetUp
// carries the templates that the zombie and blood tests draw on.
const char* const kRagdolls[] = {"Stick", "Stick2", "Stick3", "zombie1Real", "zombie2Real", "zombie3Real"};
const char* const kPlayable[] = {"Stick", "Stick2", "Stick3"};

// Standing, the torso's centre is about 1.24 above the soles; lying, about 0.17 (it has come
// to rest some 2.5 s after going limp). The tests ask for a clear margin both ways.
constexpr float kStandingTorso = 1.0f;
// A torso resting between 0.6 and 1.0 meets neither limit, so a half-collapsed ragdoll fails
// whichever state was asked for.
constexpr float kLimpTorso = 0.6f;


struct TemplateTest : ::testing::Test {
  sb::Scene scene{"SampleScene"};
  sb::ContentCatalog catalog;
  std::unique_ptr<sb::ContentLoader> loader;
  // Owned by the camera object in the scene; null until SetUp adds it.
  display* d = nullptr;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gametest::loadShippedTemplates(scene, catalog, loader, {"ragdoll"}));

    sb::addSceneSystems(scene);
    sb::Object& cam = scene.createObject("Main Camera");
    cam.transform().setPosition(sb::Vec3{0, 5, -10});
    cam.add<sb::Camera>().setScreenSize(1280, 720);
    d = &cam.add<display>();
    d->krvObject = loader->findTemplate("blood");
    d->zombie1Real = loader->findTemplate("zombie1Real");
    d->zombie2Real = loader->findTemplate("zombie2Real");
    d->zombie3Real = loader->findTemplate("zombie3Real");
    // Flat ground, its top at y = 0.
    sb::Object& ground = scene.createObject("ground");
    ground.transform().setPosition(sb::Vec2{0, -0.5f});
    ground.add<sb::Collider>().setBox({60, 1});
  }

  // Gives the template itself, not a copy, so a test that changed it would change what later
  // spawns start from.
  sb::Object& tmpl(const std::string& name) {
    sb::Object* t = loader->findTemplate(name);
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  // Rounds to the nearest whole frame, because a float quotient can land just under the integer
  // and truncation would lose a frame: 2.1 s gives 105 frames.
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(std::lround(s / 0.02f)); ++i) scene.frame(0.02f);
  }
  // Collects into a separate list, so callers can destroy the results while looping without
  // disturbing the scene's own list of roots.
  std::vector<sb::Object*> rootsNamed(const std::string& name) const {
    std::vector<sb::Object*> out;
    for (sb::Object* r : scene.roots())
      if (r->name() == name) out.push_back(r);
    return out;
  }
  /// How many of the ragdoll's parts are awake.
  static int awakeParts(const stick& s) {
    int n = 0;
    for (const auto& c : s.childrens) n += c->attachedRigidbody()->isAwake() ? 1 : 0;
    return n;
  }
};

TEST_F(TemplateTest, RagdollLayout) {
  for (const char* name : kRagdolls) {
    SCOPED_TRACE(name);
    sb::Object& root = tmpl(name);
    EXPECT_EQ(root.tag(), "stick");
    const stick* s = root.get<stick>();
    ASSERT_NE(s, nullptr);
    EXPECT_NE(root.get<sb::SoundPlayer>(), nullptr);
    // Inside the template, myCopy points at the template's own root; the next test checks that a
    // spawned copy still points there.
    EXPECT_EQ(s->myCopy.get(), &root);
    // Eleven is the least that makes the indices used below valid, the highest being 10.
    ASSERT_GE(s->childrens.size(), 11u);
    for (std::size_t i = 0; i < s->childrens.size(); ++i) {
      sb::Object& p = s->childrens[i]->object();
      EXPECT_EQ(&p, root.child(static_cast<int>(i))) << "childrens follows the child order, entry " << i;
      EXPECT_EQ(p.tag(), i == 0 ? "glava" : i == 1 ? "telo1" : "stick") << i;
      EXPECT_NE(p.get<sb::RigidBody>(), nullptr) << i;
      EXPECT_NE(p.get<sb::SpriteRenderer>(), nullptr) << i;
      ASSERT_NE(p.get<stickPress>(), nullptr) << i;
      EXPECT_EQ(p.get<stickPress>()->father.get(), &root) << i;
      // The torso is exempt from the hinge checks; every other part must carry a hinge of its own.
      if (i == 1) continue;
      auto* hinge = p.get<sb::HingeJoint>();
      ASSERT_NE(hinge, nullptr) << i;
      EXPECT_TRUE(hinge->useLimits());
      // With the torso skipped, this leaves parts 3 to 6 as the ones whose hinges must have no
      // motor.
      const bool motor = i == 0 || i == 2 || i >= 7;
      EXPECT_EQ(hinge->useMotor(), motor) << i;
      // Only parts 7 to 10 hold their rotation. These are the same four that stayOff must release
      // in the standing test.
      EXPECT_EQ(p.get<sb::RigidBody>()->freezeRotation(), i >= 7 && i <= 10) << i;
      // A hinge with an infinite break force cannot tear, so only breakable ones need the
      // component.
      if (std::isfinite(hinge->breakForce())) {
        EXPECT_NE(p.get<JointBrokeDetect>(), nullptr) << i;
      }
    }
    // Hidden clothing where the wearables look for it.
    sb::Object& head = *root.child(0);
    ASSERT_GE(head.childCount(), 6);
    for (int i = 0; i < 6; ++i) {
      EXPECT_FALSE(head.child(i)->activeSelf());
      EXPECT_NE(head.child(i)->get<sb::SpriteRenderer>(), nullptr);
    }
    // The torso holds one piece and parts 8 and 10 one each, in their first child slot.
    for (int i : {1, 8, 10}) {
      ASSERT_GE(root.child(i)->childCount(), 1) << i;
      EXPECT_FALSE(root.child(i)->child(0)->activeSelf()) << i;
      EXPECT_NE(root.child(i)->child(0)->get<sb::SpriteRenderer>(), nullptr) << i;
    }
    sb::Object* bar = s->healthBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parent(), &root);
    // Full width at full health: the food tests expect 0.175 per point, so 10 points give 1.75.
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 1.75f);
    EXPECT_EQ(bar->get<sb::SpriteRenderer>()->size.x, 1) << "a 1-unit sprite, so the scale is the width";
  }
}

// In the template, myCopy refers to the root of the very tree being copied. If spawning redirected
// that reference along with the others inside the tree, it would name the copy.
TEST_F(TemplateTest, ASpawnedRagdollsCopyNamesItsTemplateNotItself) {
  for (const char* name : kRagdolls) {
    SCOPED_TRACE(name);
    sb::Object* root = scene.spawn(&tmpl(name), {0, 3}, 0);
    ASSERT_NE(root, nullptr);
    root->setActive(true);
    EXPECT_EQ(root->get<stick>()->myCopy.get(), &tmpl(name));
    scene.destroy(root);
  }
}

// Compares each torso sprite with all earlier ones, so every pair among the six is covered.
TEST_F(TemplateTest, EveryRagdollHasItsOwnLook) {
  std::vector<std::string> seen;
  for (const char* name : kRagdolls) {
    const std::string sprite = tmpl(name).get<stick>()->childrens[1]->object().get<sb::SpriteRenderer>()->sprite.name;
    for (const std::string& other : seen) EXPECT_NE(sprite, other) << name;
    seen.push_back(sprite);
  }
}

TEST_F(TemplateTest, ARagdollStandsAndFallsLimpAfterStayOff) {
  // Six cases, 8 units apart, run from -25 to 15. The ragdolls are not removed, so the spacing
  // keeps them from touching.
  float x = -25;
  for (const char* name : kPlayable) {
    // Put on the ground, and dropped from about where the inventory spawns items.
    for (float drop : {0.0f, 7.0f}) {
      SCOPED_TRACE(std::string(name) + " dropped from " + std::to_string(drop));
      sb::Object* root = scene.spawn(loader->findTemplate(name), {x, 1.0f + drop}, 0);
      ASSERT_NE(root, nullptr);
      EXPECT_EQ(root->name(), std::string(name) + "(Clone)");
      stick& s = *root->get<stick>();
      seconds(10);
      sb::Object& torso = s.childrens[1]->object();
      EXPECT_TRUE(s.stay);
      EXPECT_TRUE(s.joint) << "standing or landing breaks nothing";
      EXPECT_GT(torso.transform().position().y, kStandingTorso);
      // remainder folds the angle into -180 to 180, so a lean stored as 350 degrees counts as 10
      // and passes.
      EXPECT_LT(std::abs(std::remainder(torso.transform().rotation(), 360.0f)), 25) << "upright";
      EXPECT_LT(std::abs(torso.transform().position().x - x), 1.0f) << "stays about where it was put";
      sb::Object* bar = s.healthBar.get();
      EXPECT_NEAR(bar->transform().position().y, s.childrens[0]->object().transform().position().y + 0.45f, 1e-3f)
          << "the bar rides over the head";
      if (drop > 0) seconds(4);  // the arms swing for a while after a landing
      EXPECT_EQ(awakeParts(s), 0) << "a ragdoll standing still sleeps, and going limp wakes it";

      s.stayOff();
      seconds(4);
      EXPECT_FALSE(s.stay);
      EXPECT_LT(torso.transform().position().y, kLimpTorso);
      for (int i = 7; i <= 10; ++i)
        EXPECT_FALSE(s.childrens[static_cast<std::size_t>(i)]->attachedRigidbody()->freezeRotation());
      EXPECT_TRUE(s.joint) << "going limp tears nothing";
      x += 8;
    }
  }
}

// A standing ragdoll comes to rest as a whole and sleeps (its arms included); whatever touches
// it wakes it, and it sleeps again once still.
TEST_F(TemplateTest, AStandingRagdollSleepsAndWakesWhenTouched) {
  struct Case {
    const char* what;
    std::function<void(stick&)> touch;
  };
  // Each touch gets a fresh ragdoll that has already fallen asleep, so the waking can only come
  // from that touch.
  const Case cases[] = {
      {"hit by a ball",
       [this](stick& s) {
         sb::Object& ball = scene.createObject("ball");
         const sb::Vec2 torso = s.childrens[1]->object().transform().position().xy();
         // Starting 1.5 units to the left at 8 units/s, the ball would cover the distance in under
         // 0.19 s, well inside the 0.4 s that follow. Gravity is switched off below to keep its
         // flight level.
         ball.transform().setPosition(torso + sb::Vec2{-1.5f, 0});
         ball.add<sb::RigidBody>().setMass(0.5f);
         ball.add<sb::Collider>().setCircle(0.1f);
         ball.get<sb::RigidBody>()->setGravityScale(0);
         ball.get<sb::RigidBody>()->setVelocity({8, 0});
       }},
      {"dragged by a hand",
       [this](stick& s) {
         // The pointer anchor, as the press handler makes it: a kinematic body pinned to the part.
         sb::Object& anchor = scene.createObject("anchor");
         auto& body = anchor.add<sb::RigidBody>();
         body.setKinematic(true);
         sb::Object& hand = s.childrens[4]->object();
         anchor.transform().setPosition(hand.transform().position());
         anchor.add<sb::HingeJoint>().setConnectedBody(hand.get<sb::RigidBody>());
         // Pulls the hand about 0.42 units diagonally, 0.3 along each axis.
         body.movePosition(anchor.transform().position().xy() + sb::Vec2{0.3f, 0.3f});
       }},
      {"a pushed part", [](stick& s) { s.childrens[0]->attachedRigidbody()->addForce({300, 0}); }},
  };
  float x = -20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stick& s = *scene.spawn(loader->findTemplate("Stick"), {x, 1.0f}, 0)->get<stick>();
    x += 8;
    seconds(4);
    // Must hold before the touch, or finding every part awake afterwards would prove nothing.
    ASSERT_EQ(awakeParts(s), 0);
    const sb::Vec2 head = s.childrens[0]->object().transform().position().xy();
    c.touch(s);
    seconds(0.4f);
    EXPECT_EQ(awakeParts(s), static_cast<int>(s.childrens.size())) << "the whole ragdoll wakes";
    EXPECT_GT(distance(s.childrens[0]->object().transform().position().xy(), head), 0.005f) << "and moves";
    // Takes away whatever did the touching, so that the ragdoll is left alone to settle. The
    // pushed case finds neither and removes nothing.
    for (sb::Object* r : rootsNamed("anchor")) scene.destroy(r);
    for (sb::Object* r : rootsNamed("ball")) scene.destroy(r);
    seconds(14);
    EXPECT_TRUE(s.stay);
    EXPECT_EQ(awakeParts(s), 0) << "still again, it sleeps again";
  }
}

// Limp ragdolls dropped on one another settle into a heap that sleeps.
TEST_F(TemplateTest, AHeapOfLimpRagdollsSettlesToSleep) {
  std::vector<stick*> heap;
  for (int i = 0; i < 4; ++i) {
    // Spawn heights are 1, 3, 5 and 7, with x alternating between 0 and 0.3 so that the bodies
    // land on one another slightly off centre.
    heap.push_back(scene.spawn(loader->findTemplate("Stick"), {0.3f * static_cast<float>(i % 2), 1.0f + 2.0f * static_cast<float>(i)}, 0)->get<stick>());
    // Goes limp before any frame runs, so it falls limp from the start.
    heap.back()->stayOff();
  }
  seconds(12);
  for (stick* s : heap) EXPECT_EQ(awakeParts(*s), 0);
  EXPECT_LT(heap.back()->childrens[1]->object().transform().position().y, 2.0f) << "it fell onto the others";
}

// Break forces: a player shaking a ragdoll hard tears nothing (what throws and knocks it, and
// what still tears it, is in ThrowsAndCutsTest).
TEST_F(TemplateTest, DraggingTearsNothing) {
  struct Case {
    const char* what;
    int grabbed;
  };
  float x = -20;
  for (const Case& c : {Case{"by the head", 0}, Case{"by a hand", 4}, Case{"by a foot", 8}, Case{"by the torso", 1}}) {
    SCOPED_TRACE(c.what);
    sb::Object* root = scene.spawn(loader->findTemplate("Stick"), {x, 1.0f}, 0);
    x += 8;
    stick& s = *root->get<stick>();
    seconds(1);
    // The pointer anchor: a kinematic body pinned to the part, lifted, then shaken 1.5 units
    // either way at up to 10 units/s, about once a second.
    sb::Object& anchor = scene.createObject("anchor");
    auto& body = anchor.add<sb::RigidBody>();
    body.setKinematic(true);
    sb::Object& part = s.childrens[static_cast<std::size_t>(c.grabbed)]->object();
    anchor.transform().setPosition(part.transform().position());
    auto& pin = anchor.add<sb::HingeJoint>();
    pin.setConnectedBody(part.get<sb::RigidBody>());
    sb::Vec2 p = anchor.transform().position().xy();
    for (int i = 0; i < 300 && s.joint; ++i) {
      const float t = 0.02f * static_cast<float>(i - 20);
      p += (i < 20 ? sb::Vec2{0, 5} : sb::Vec2{10 * std::cos(t * 10 / 1.5f), 0}) * 0.02f;
      body.movePosition(p);
      scene.frame(0.02f);
    }
    EXPECT_TRUE(s.joint);
    EXPECT_TRUE(s.stay);
    scene.destroy(&anchor);
  }
}

// Revive rebuilds the standing figure: a ragdoll that lay folded on the floor, or was bent by a
// drag, stands as tall as a fresh one, and keeps standing.
TEST_F(TemplateTest, ReviveStandsTheRagdollUpAndItStaysUp) {
  sb::Object* fresh = scene.spawn(loader->findTemplate("Stick"), {-25, 1.0f}, 0);
  seconds(3);
  const float standingTorso = fresh->get<stick>()->childrens[1]->object().transform().position().y;
  struct Case {
    const char* what;
    std::function<void(stick&)> before;
  };
  const Case cases[] = {
      {"killed and fallen", [this](stick& s) { s.stayOff(); seconds(4); }},
      {"standing, bent double at the waist",
       [this](stick& s) {
         // As a drag by the head leaves it: the motors hold whatever bend they are given.
         const sb::Vec2 waist = s.childrens[2]->object().transform().position().xy() + sb::Vec2{0, 0.09f};
         for (int i : {0, 1, 3, 4, 5, 6}) s.childrens[static_cast<std::size_t>(i)]->object().transform().rotateAround(waist, -70);
         seconds(3);
         ASSERT_TRUE(s.stay);
         ASSERT_LT(s.childrens[0]->object().transform().position().y, s.childrens[1]->object().transform().position().y + 0.3f)
             << "bent";
       }},
  };
  float x = -15;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stick& s = *scene.spawn(loader->findTemplate("Stick"), {x, 1.0f}, 0)->get<stick>();
    x += 10;
    seconds(1);
    c.before(s);
    ASSERT_TRUE(s.joint);
    ASSERT_TRUE(ragdoll::revive(s));
    float after = 0;
    for (float wait : {3.0f, 5.0f}) {
      seconds(wait);
      after += wait;
      SCOPED_TRACE(std::to_string(after) + " s after the revive");
      auto y = [&s](int i) { return s.childrens[static_cast<std::size_t>(i)]->object().transform().position().y; };
      EXPECT_TRUE(s.stay);
      EXPECT_EQ(s.health, 10);
      EXPECT_NEAR(y(1), standingTorso, 0.1f) << "as tall as a fresh ragdoll";
      EXPECT_GT(y(0), y(1)) << "head above the torso";
      EXPECT_GT(y(1), y(2)) << "torso above the hips";
      for (int thigh : {7, 9}) {
        EXPECT_GT(y(2), y(thigh)) << "hips above the thighs";
        EXPECT_GT(y(thigh), y(thigh + 1)) << "thighs above the shins";
      }
      EXPECT_LT(std::abs(std::remainder(s.childrens[1]->object().transform().rotation(), 360.0f)), 10) << "upright";
    }
  }
}

TEST_F(TemplateTest, ZombieChangeTakesTheReferenceSprites) {
  sb::Object* root = scene.spawn(loader->findTemplate("Stick2"), {0, 1.0f}, 0);
  stick& s = *root->get<stick>();
  scene.frame(0.02f);
  // The look expected from changeZombie2 is that of zombie1Real; the numbers in the two names do
  // not line up.
  s.changeZombie2();
  const stick& look = *d->zombie1Real->get<stick>();
  for (std::size_t i = 0; i < s.childrens.size(); ++i)
    EXPECT_EQ(s.childrens[i]->object().get<sb::SpriteRenderer>()->sprite,
              look.childrens[i]->object().get<sb::SpriteRenderer>()->sprite);
}

TEST_F(TemplateTest, BloodSplashFromContent) {
  sb::Object* root = scene.spawn(loader->findTemplate("Stick"), {0, 1.0f}, 0);
  stick& s = *root->get<stick>();
  scene.frame(0.02f);
  s.createKrv({3, 2});
  std::vector<sb::Object*> splashes;
  for (sb::Object* r : scene.roots())
    if (r->name() == "blood(Clone)") splashes.push_back(r);
  ASSERT_EQ(splashes.size(), 1u);
  // The reference tests false once the object is destroyed, which the last check relies on; a raw
  // pointer would dangle.
  sb::Ref<sb::Object> splash = splashes[0];
  ASSERT_GE(splash->childCount(), 3);
  scene.frame(0.02f);
  for (int i = 0; i < splash->childCount(); ++i) {
    const float scale = splash->child(i)->transform().localScale().x;
    EXPECT_GE(scale, 0.2f);
    EXPECT_LE(scale, 0.5f);
  }
  // With the frame above, the splash has had 106 frames, about 2.12 s, to remove itself.
  seconds(2.1f);
  EXPECT_FALSE(splash);
}

}  // namespace

TEST_F(TemplateTest, TheBarFollowsARagdollAsleepThatCodeMoves) {
  sb::Object* root = scene.spawn(loader->findTemplate("Stick"), {0, 1}, 0);
  ASSERT_NE(root, nullptr);
  stick& s = *root->get<stick>();
  seconds(10);
  ASSERT_EQ(awakeParts(s), 0) << "asleep, the bar has stopped looking where the head is";
  sb::Object& head = s.childrens[0]->object();
  const sb::Transform& bar = s.healthBar->transform();
  auto expectOverHead = [&](const char* what) {
    const sb::Vec2 want = head.transform().position().xy() + sb::Vec2{0, 0.45f};
    EXPECT_NEAR(bar.position().x, want.x, 1e-4f) << what;
    EXPECT_NEAR(bar.position().y, want.y, 1e-4f) << what;
  };
  // The head alone, then the whole ragdoll through its root (which has no body of its own),
  // each time from a heap that has fallen asleep again.
  head.transform().setPosition(head.transform().position().xy() + sb::Vec2{0.05f, 0});
  scene.frame(0.02f);
  expectOverHead("the head moved by code");
  seconds(10);
  ASSERT_EQ(awakeParts(s), 0);
  root->transform().setPosition(root->transform().position().xy() + sb::Vec2{4, 0});
  scene.frame(0.02f);
  expectOverHead("the ragdoll moved by its root");
}
