// The shipped ragdoll against the shipped items that throw, knock and cut it, through the
// physics: a throw or a knock, however hard, leaves it in one piece (it may die, but it is not
// torn and removed); the cutters still take it apart.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "blast/Blast.h"
#include "blast/BlastRows.h"
#include "common/ShippedTemplates.h"
#include "explosives/top.h"
#include "machines/wash.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/setup/SceneSetup.h"
#include "ragdoll/stick.h"
#include "sandbox/display.h"

namespace {

struct ThrowsAndCutsTest : ::testing::Test {
  sb::Scene scene{"SampleScene"};
  sb::ContentCatalog catalog;
  std::unique_ptr<sb::ContentLoader> loader;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        gametest::loadShippedTemplates(scene, catalog, loader, {"ragdoll", "machines", "movers", "explosives"}));
    sb::addSceneSystems(scene);
    sb::Object& cam = scene.createObject("Main Camera");
    cam.transform().setPosition(sb::Vec3{0, 5, -10});
    cam.add<sb::Camera>().setScreenSize(1280, 720);
    display& d = cam.add<display>();
    d.krvObject = loader->findTemplate("blood");
    // The sandbox's floor and side walls: a ragdoll thrown hard lands against them.
    solid("ground", {0, -0.5f}, {54, 1});
    solid("wallLeft", {-26.25f, 22}, {1.5f, 46});
    solid("wallRight", {26.25f, 22}, {1.5f, 46});
  }
  void solid(const char* name, sb::Vec2 at, sb::Vec2 size) {
    sb::Object& o = scene.createObject(name);
    o.transform().setPosition(at);
    o.add<sb::Collider>().setBox(size);
  }
  sb::Object* place(const std::string& name, sb::Vec2 at) {
    sb::Object* o = scene.spawn(loader->findTemplate(name), at, 0);
    if (o) o->setActive(true);
    return o;
  }
  stick* ragdoll() const {
    for (sb::Object* r : scene.roots())
      if (stick* s = r->get<stick>()) return s;
    return nullptr;
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(std::lround(s / 0.02f)); ++i) scene.frame(0.02f);
  }
  static int hinges(const stick& s) {
    int n = 0;
    for (const auto& c : s.childrens) n += c->object().get<sb::HingeJoint>() ? 1 : 0;
    return n;
  }
};

TEST_F(ThrowsAndCutsTest, ThrowsAndKnocksLeaveTheRagdollWholeAndCuttersStillCut) {
  enum class Fate { Whole, Cut };
  struct Case {
    const char* what;
    // Sets the scene up and starts what acts on the ragdoll; the ragdoll may come later.
    std::function<void(ThrowsAndCutsTest&)> start;
    Fate fate;
    // What else the item does to the ragdoll, checked at the end.
    std::function<void(const stick&)> also = {};
  };
  auto dropOnto = [](const char* item, sb::Vec2 drop) {
    return [item, drop](ThrowsAndCutsTest& t) {
      t.place(item, {0, 1.2f});
      t.seconds(1);
      t.place("Stick", sb::Vec2{0, 1.2f} + drop);
    };
  };
  const Case cases[] = {
      {"fired from the cannon (100000 on the head)",
       [](ThrowsAndCutsTest& t) {
         top& cannon = *t.place("top1", {10, 0.6f})->get<top>();
         cannon.stickCopy = t.loader->findTemplate("Stick");
         cannon.topGo = true;
       },
       Fate::Whole, [](const stick& s) { EXPECT_FALSE(s.stay) << "fired limp"; }},
      {"thrown out of the washing machine (30000 aside, 20000 up, on the head)",
       [](ThrowsAndCutsTest& t) {
         wash& machine = *t.place("wash1", {0, 0.8f})->get<wash>();
         machine.stickCopy = t.loader->findTemplate("Stick");
         machine.washGo = true;
       },
       Fate::Whole},
      {"bounced by the trampoline (30000 on each part that drops in)", dropOnto("skakaonica1", {0, 2.5f}), Fate::Whole},
      {"pushed off the live wire (7000)", dropOnto("zica1", {0, 1.6f}), Fate::Whole,
       [](const stick& s) { EXPECT_LT(s.health, 8) << "hurt at more than one touch"; }},
      {"knocked by the carousel (50000)", dropOnto("vrteska1", {0, 3.2f}), Fate::Whole},
      {"kicked by the tesla coil (30000)", dropOnto("tesla1", {0.9f, 2.0f}), Fate::Whole},
      {"blown up (10000 on every part)",
       [](ThrowsAndCutsTest& t) {
         t.place("Stick", {0, 1.0f});
         t.seconds(1);
         explosives::BlastInputs in;
         in.centre = {-1.5f, 1.2f};
         explosives::blast(t.scene, explosives::kMortarShellBlast, in);
       },
       Fate::Whole},
      {"a hand pulled along the arm with twice the carousel's knock",
       [](ThrowsAndCutsTest& t) {
         stick& s = *t.place("Stick", {0, 1.0f})->get<stick>();
         t.seconds(1);
         s.childrens[4]->attachedRigidbody()->addForce({0, -100000});
       },
       Fate::Cut},
      {"dropped onto the laser", dropOnto("laserBeam1", {0, 2.5f}), Fate::Cut},
      {"dropped onto the saw", dropOnto("cirkular1", {0, 2.0f}), Fate::Cut},
      {"dropped onto the fan", dropOnto("ventilator1", {0, 2.6f}), Fate::Cut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.start(*this);
    bool cut = false;
    float fastest = 0;
    for (int i = 0; i < 200 && !cut; ++i) {
      scene.frame(0.02f);
      if (const stick* s = ragdoll()) {
        cut = !s->joint;
        fastest = std::max(fastest, s->childrens[1]->attachedRigidbody()->velocity().length());
      }
    }
    const stick* s = ragdoll();
    ASSERT_NE(s, nullptr) << "the ragdoll is still there";
    if (c.fate == Fate::Whole) {
      EXPECT_FALSE(cut);
      EXPECT_FALSE(s->timer) << "not due for removal";
      EXPECT_EQ(hinges(*s), 10) << "every joint holds";
      EXPECT_GT(fastest, 5) << "it was thrown, not merely set down";
      if (c.also) c.also(*s);
    } else {
      EXPECT_TRUE(cut);
      EXPECT_TRUE(s->timer);
    }
    for (sb::Object* r : scene.roots())
      if (r->name().find("(Clone)") != std::string::npos) scene.destroy(r);
    scene.frame(0.02f);
  }
}

}  // namespace
