// The machine templates as the content folder has them, loaded the way the game loads them,
// with real ragdolls dropped onto them: the colliders, triggers and moving parts must make each
// hazard do its work through the physics, not only when called by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "common/ShippedTemplates.h"
#include "machines/Laser.h"
#include "machines/Skener.h"
#include "machines/Ventilator.h"
#include "machines/cirkular.h"
#include "machines/nuncake.h"
#include "machines/tesla.h"
#include "machines/teslaEffect.h"
#include "machines/vrteska.h"
#include "machines/wash.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/setup/SceneSetup.h"
#include "ragdoll/stick.h"
#include "sandbox/display.h"
#include "sandbox/stickPress.h"

namespace {

struct MachineContentTest : ::testing::Test {
  sb::Scene scene{"SampleScene"};
  sb::ContentCatalog catalog;
  std::unique_ptr<sb::ContentLoader> loader;
  display* d = nullptr;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gametest::loadShippedTemplates(scene, catalog, loader, {"machines", "ragdoll"}));
    sb::addSceneSystems(scene);
    sb::Object& cam = scene.createObject("Main Camera");
    cam.transform().setPosition(sb::Vec3{0, 5, -10});
    cam.add<sb::Camera>().setScreenSize(1280, 720);
    d = &cam.add<display>();
    d->krvObject = loader->findTemplate("blood");
    d->strujaEffects = {sb::Sprite{"machine_spark1"}, sb::Sprite{"machine_spark2"}, sb::Sprite{"machine_spark3"},
                        sb::Sprite{"machine_spark4"}};
    sb::Object& ground = scene.createObject("ground");
    ground.transform().setPosition(sb::Vec2{0, -0.5f});
    ground.add<sb::Collider>().setBox({80, 1});
  }

  sb::Object& tmpl(const std::string& name) {
    sb::Object* t = loader->findTemplate(name);
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  sb::Object* place(const std::string& name, sb::Vec2 at) {
    sb::Object* o = scene.spawn(&tmpl(name), at, 0);
    // Switched on explicitly, so the copy runs whatever active state it was spawned with. A failed
    // spawn is passed on as null for the caller to assert on.
    if (o) o->setActive(true);
    return o;
  }
  void seconds(float s) {
    // Rounding matters because 0.1f / 0.02f may come out just under 5, and plain truncation would
    // then run one frame too few.
    for (int i = 0; i < static_cast<int>(std::lround(s / 0.02f)); ++i) scene.frame(0.02f);
  }
};

TEST_F(MachineContentTest, EachMachineCarriesItsPartsWhereTheyActAndSettlesOnTheGround) {
  struct Case {
    const char* name;
    std::function<bool(sb::Object&)> shape;
  };
  auto hasTrigger = [](sb::Object& o) {
    // The trigger may sit on a child of the machine, so the search goes through the hierarchy
    // instead of asking the root alone.
    for (auto* c : o.getInChildren<sb::Collider>())
      if (c->isTrigger()) return true;
    return false;
  };
  const Case cases[] = {
      {"laserBeam1", [&](sb::Object& o) { return o.get<Laser>() && hasTrigger(o) && o.get<Laser>()->aSource &&
                                                 o.get<Laser>()->aSource2; }},
      {"skener1", [&](sb::Object& o) { return o.get<Skener>() && hasTrigger(o) && o.get<Skener>()->aSource.size() == 2; }},
      {"tesla1", [&](sb::Object& o) { return o.get<tesla>() && hasTrigger(o) && o.get<tesla>()->struja &&
                                             o.get<tesla>()->struja->get<teslaEffect>(); }},
      {"zica1", [](sb::Object& o) { return o.get<sb::RigidBody>() != nullptr; }},
      {"cirkular1", [](sb::Object& o) { return o.child(0)->get<cirkular>() && o.child(0)->get<sb::RigidBody>(); }},
      {"cirkular2", [](sb::Object& o) { return o.child(0)->get<cirkular>() != nullptr; }},
      {"drobilica", [](sb::Object& o) { return o.findChild("drobilica1")->get<cirkular>() &&
                                               o.findChild("drobilica2")->get<cirkular>(); }},
      {"ventilator1", [](sb::Object& o) { return o.child(0)->get<Ventilator>() && o.child(0)->get<Ventilator>()->go; }},
      {"vrteska1", [](sb::Object& o) { return o.getInChildren<vrteska>().size() == 1; }},
      {"wash1", [](sb::Object& o) { return o.get<wash>() && o.get<stickPress>() && !o.get<wash>()->washGo; }},
      {"nuncake1", [](sb::Object& o) {
         // A child counts only if it has a nuncake and its stickPress names this very copy as
         // father; a reference still pointing at the template would fail. Other children are
         // allowed and not counted.
         int sticks = 0;
         for (int i = 0; i < o.childCount(); ++i)
           if (o.child(i)->get<nuncake>() && o.child(i)->get<stickPress>()->father.get() == &o) ++sticks;
         return sticks == 2;
       }},
  };
  float x = -36;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sb::Object* o = place(c.name, {x, 2});
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(c.shape(*o));
    // Machines stand 6.5 apart and may drift less than 2.5 from their place, so even two
    // neighbours drifting towards each other keep separate ranges.
    x += 6.5f;
  }
  seconds(3);
  x = -36;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto* body : scene.find(std::string(c.name) + "(Clone)")->getInChildren<sb::RigidBody>()) {
      const sb::Vec2 p = body->position();
      EXPECT_GT(p.y, -0.2f) << body->object().name() << " fell through the ground";
      EXPECT_LT(std::abs(p.x - x), 2.5f) << body->object().name() << " wandered off";
      // Only linear velocity is looked at, so a saw or fan that keeps spinning in place still
      // counts as resting.
      EXPECT_LT(body->velocity().length(), 0.5f) << body->object().name() << " is at rest";
    }
    x += 6.5f;
  }
}

TEST_F(MachineContentTest, ARagdollDroppedOntoEachHazardGetsWhatThatHazardDoes) {
  // Only what the hazard itself does is asked for here; that the knocks leave the ragdoll whole
  // is ThrowsAndCutsTest's.
  enum class Fate { Cut, Dead, Hurt, Untouched };
  struct Case {
    const char* machine;
    sb::Vec2 drop;  // where the ragdoll is dropped, from the machine's origin
    Fate fate;
  };
  const Case cases[] = {
      {"laserBeam1", {0, 2.5f}, Fate::Cut},   {"skener1", {0.9f, 1.6f}, Fate::Cut},
      {"cirkular1", {0, 2.0f}, Fate::Cut},    {"cirkular2", {0, 2.5f}, Fate::Cut},
      {"drobilica", {0, 2.5f}, Fate::Cut},    {"ventilator1", {0, 2.6f}, Fate::Cut},
      {"tesla1", {0.9f, 2.0f}, Fate::Dead},   {"zica1", {0, 1.6f}, Fate::Hurt},
      {"vrteska1", {0, 3.2f}, Fate::Dead}, {"wash1", {0, 1.8f}, Fate::Untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    sb::Object* m = place(c.machine, {0, 1.2f});
    ASSERT_NE(m, nullptr);
    // The machine starts above the ground and needs this second to settle. The drop point is then
    // measured from where it came to rest, not from where it was placed.
    seconds(1);
    const sb::Vec2 at = m->transform().position().xy() + c.drop;
    sb::Object* ragdoll = place("Stick", at);
    ASSERT_NE(ragdoll, nullptr);
    stick& s = *ragdoll->get<stick>();
    bool cut = false, dead = false;
    int health = 10;
    // Runs for at most 3 s and stops at the first cut. A cut ragdoll is removed about 2 s later,
    // within those 150 frames, and s would then refer to a destroyed object.
    for (int i = 0; i < 150 && !cut; ++i) {
      scene.frame(0.02f);
      cut = !s.joint;
      // Death and the lowest health are collected frame by frame, so an effect seen at any moment
      // of the run counts, not just the state at its end.
      dead = dead || !s.stay;
      health = std::min(health, s.health);
    }
    switch (c.fate) {
      case Fate::Cut: EXPECT_TRUE(cut); break;
      case Fate::Dead: EXPECT_TRUE(dead); break;
      case Fate::Hurt: EXPECT_LT(health, 10); break;
      // This is the one fate that rules a cut out; the others ask only that their own effect was
      // seen.
      case Fate::Untouched: EXPECT_TRUE(s.stay); EXPECT_FALSE(cut); break;
    }
    scene.destroy(ragdoll);
    scene.destroy(m);
    // Five frames let both removals finish before the next machine is placed on the same spot.
    seconds(0.1f);
  }
}

// Dragged against the blades and held there, as a player does with the pointer: the parts keep
// meeting other pieces of the turning cross, and that is still one touch that goes on.
TEST_F(MachineContentTest, ARagdollHeldAgainstTheFanIsCutOnlyWhileItRuns) {
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running ? "running" : "stopped");
    sb::Object* fan = place("ventilator1", {0, 1.2f});
    ASSERT_NE(fan, nullptr);
    Ventilator& blades = *fan->child(0)->get<Ventilator>();
    blades.go = running;
    seconds(1);
    const sb::Vec2 hub = blades.transform().position().xy();
    sb::Object* ragdoll = place("Stick", hub + sb::Vec2{2.5f, 0});
    ASSERT_NE(ragdoll, nullptr);
    stick& s = *ragdoll->get<stick>();
    sb::Object& torso = *ragdoll->findChild("torso");
    // A pointer anchor pinned to the torso, moved to just inside the blades' reach.
    sb::Object& anchor = scene.createObject("anchor");
    anchor.transform().setPosition(torso.transform().position().xy());
    anchor.add<sb::RigidBody>().setKinematic(true);
    sb::HingeJoint::Def pin;
    pin.connectedBody = torso.get<sb::RigidBody>();
    anchor.add<sb::HingeJoint>().define(pin);
    const sb::Vec2 hold = hub + sb::Vec2{0.82f, 0};
    bool held = false;
    for (int i = 0; i < 150 && s.joint; ++i) {
      const sb::Vec2 p = anchor.get<sb::RigidBody>()->position();
      const sb::Vec2 to = hold - p;
      anchor.get<sb::RigidBody>()->movePosition(to.length() < 0.05f ? hold : p + to * (0.05f / to.length()));
      scene.frame(0.02f);
      held = held || distance(torso.transform().position().xy(), hold) < 0.15f;
    }
    ASSERT_TRUE(held) << "the torso reached the blades";
    EXPECT_EQ(!s.joint, running);
    scene.destroy(&anchor);
    scene.destroy(ragdoll);
    scene.destroy(fan);
    seconds(0.1f);
  }
}

}  // namespace
