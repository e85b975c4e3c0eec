#include <memory>

#include "SandboxFixture.h"
#include "platform/audio/SoundPlayer.h"
#include "sandbox/FollowBody.h"
#include "sandbox/MouseHinge.h"
#include "sandbox/PressRegistration.h"
#include "sandbox/bin.h"
#include "sandbox/createInstance.h"

namespace {

using sandbox::ButtonKind;

struct PressTest : sbtest::SandboxFixture {
  sb::Object& anchor = makeAnchor();
  sb::Object& crate = makeBody("crate(Clone)", {1, 1});

  // Runs one frame after the event, so the press has been handled when this returns.
  void pressAt(sb::Vec2 world) {
    input().pointerDown(screenOf(world));
    scene.frame(0.02f);
  }
  void releaseAt(sb::Vec2 world) {
    input().pointerUp(screenOf(world));
    scene.frame(0.02f);
  }
};

TEST_F(PressTest, PressGrabsTheBodyUnderThePointerAndReleaseLetsGo) {
  scene.frame(0.02f);
  input().pointerMove(screenOf({1, 1}));
  scene.frame(0.02f);
  // Off the crate's centre but inside its box, which spans 0.5 to 1.5 both ways. That tells an
  // anchor put at the pointer (x = 1.2) from one put at the body's centre (x = 1).
  pressAt({1.2f, 1.1f});
  auto* press = crate.get<stickPress>();
  EXPECT_TRUE(press->press);
  EXPECT_EQ(d.pressedInst.get(), &crate);
  auto* hinge = anchor.get<sb::HingeJoint>();
  EXPECT_EQ(hinge->connectedBody(), crate.get<sb::RigidBody>());
  EXPECT_NEAR(anchor.transform().position().x, 1.2f, 1e-3) << "the anchor is put at the pointer at once";

  releaseAt({1.2f, 1.1f});
  EXPECT_FALSE(press->press);
  EXPECT_FALSE(d.pressedInst);
  EXPECT_EQ(hinge->connectedBody(), nullptr);
}

TEST_F(PressTest, DownAndUpInOneFrameStartThenEndThePress) {
  input().pointerMove(screenOf({1, 1}));
  scene.frame(0.02f);
  // Both events arrive before the same frame. If the release were lost or handled first, the crate
  // would stay pressed with no finger on it.
  input().pointerDown(screenOf({1, 1}));
  input().pointerUp(screenOf({1, 1}));
  scene.frame(0.02f);
  EXPECT_FALSE(crate.get<stickPress>()->press);
  EXPECT_FALSE(d.pressedInst);
}

TEST_F(PressTest, NothingIsPressedWhileTheThingsListIsOpen) {
  sb::Object& list = scene.createObject("ThingsList");
  // A new object is active, so setting it here is enough for the list to count as open.
  d.invList = &list;
  input().pointerMove(screenOf({1, 1}));
  scene.frame(0.02f);
  pressAt({1, 1});
  EXPECT_FALSE(crate.get<stickPress>()->press);
  EXPECT_EQ(anchor.get<sb::HingeJoint>()->connectedBody(), nullptr);
}

// Limbs and the bow are a few pixels wide: a press beside one, with nothing pressable under the
// pointer, takes the nearest pressable thing within a reach that is larger for a finger. At
// this camera a unit is 72 pixels.
TEST_F(PressTest, APressBesideAThinThingTakesTheNearestWithinReach) {
  constexpr float kPixel = 10.0f / 720;
  sb::Object& limb = makeBody("limb", {-2, 0});
  limb.get<sb::Collider>()->setBox({0.05f, 1});  // 3.6 pixels wide
  sb::Object& other = makeBody("other limb", {-1.5f, 0});
  other.get<sb::Collider>()->setBox({0.05f, 1});
  // The floor under them: solid, but nothing to press.
  sb::Object& floor = scene.createObject("floor");
  floor.transform().setPosition(sb::Vec2{-2, -0.7f});
  floor.add<sb::Collider>().setBox({4, 0.4f});
  struct Case {
    const char* what;
    sb::Vec2 at;  // world point
    bool finger;
    sb::Object* grabbed;
  };
  const Case cases[] = {
      {"on it", {-2, 0.2f}, false, &limb},
      {"a mouse 6 pixels beside it", {-2 + 0.025f + 6 * kPixel, 0.2f}, false, &limb},
      {"a mouse 14 pixels beside it", {-2 + 0.025f + 14 * kPixel, 0.2f}, false, nullptr},
      {"a finger 14 pixels beside it", {-2 + 0.025f + 14 * kPixel, 0.2f}, true, &limb},
      {"a finger 40 pixels from both", {-2 - 0.025f - 40 * kPixel, 0.2f}, true, nullptr},
      {"a finger between two, nearer the second", {-1.6f, 0.2f}, true, &other},
      {"a mouse on the floor just under its foot", {-2, -0.53f}, false, &limb},
  };
  frames(1);
  for (const Case& c : cases) {
    const sb::Vec2 screen = screenOf(c.at);
    if (c.finger) {
      input().touchBegin(1, screen);
    } else {
      input().pointerMove(screen);
      frames(1);
      input().pointerDown(screen);
    }
    frames(1);
    auto* hinge = anchor.get<sb::HingeJoint>();
    const sb::RigidBody* want = c.grabbed ? c.grabbed->get<sb::RigidBody>() : nullptr;
    EXPECT_EQ(hinge->connectedBody(), want) << c.what;
    EXPECT_EQ(d.pressedInst.get(), c.grabbed) << c.what;
    if (c.finger) input().touchEnd(1);
    else input().pointerUp(screen);
    frames(1);
    // Back where they were for the next case.
    for (sb::Object* o : {&limb, &other}) {
      o->transform().setPosition(sb::Vec2{o == &limb ? -2.0f : -1.5f, 0});
      o->transform().setRotation(0);
      o->get<sb::RigidBody>()->setVelocity({0, 0});
      o->get<sb::RigidBody>()->setAngularVelocity(0);
    }
    input().pointerMove(screenOf({4, 4}));
    frames(1);
  }
}

// The rows of a scene's table come from the folders that own the buttons; this one stands in
// for the bomb's, with an extra action that counts and sees the button still hidden.
int extrasRun = 0;
bool buttonShownBeforeExtra = false;
void countExtra(display& d, sb::Object&) {
  ++extrasRun;
  const sb::Ref<sb::Object>& button = d.buttons.button(ButtonKind::Detonate);
  buttonShownBeforeExtra = button && button->activeSelf();
}

TEST_F(PressTest, PressHidesTheGlobalButtonsButTheFirecrackersAndRegistersItsOwn) {
  sandbox::PressRows rows;
  rows.add({"bomb1(Clone)", ButtonKind::Detonate, countExtra});
  scene.provide(std::make_shared<sandbox::PressRows>(rows));
  extrasRun = 0;
  for (ButtonKind kind : sandbox::allButtonKinds()) d.buttons.button(kind) = &scene.createObject("button");
  d.buttons.button(ButtonKind::Petarda2)->setActive(false);
  sb::Object& bomb = makeBody("bomb1(Clone)", {-2, 1});
  sb::Object& almost = makeBody("Bomb1(Clone)", {-4, 1});
  input().pointerMove(screenOf({-2, 1}));
  scene.frame(0.02f);
  pressAt({-2, 1});
  EXPECT_EQ(d.buttons.target(ButtonKind::Detonate).get(), &bomb);
  for (ButtonKind kind : sandbox::allButtonKinds())
    EXPECT_EQ(d.buttons.button(kind)->activeSelf(), kind == ButtonKind::Detonate || kind == ButtonKind::Petarda)
        << sandbox::buttonFieldName(kind);
  releaseAt({-2, 1});

  input().pointerMove(screenOf({-4, 1}));
  scene.frame(0.02f);
  pressAt({-4, 1});
  EXPECT_FALSE(d.buttons.button(ButtonKind::Detonate)->activeSelf()) << "a name that differs in case has no button";
  EXPECT_EQ(d.buttons.target(ButtonKind::Detonate).get(), &bomb);
  EXPECT_EQ(extrasRun, 1);
  EXPECT_FALSE(buttonShownBeforeExtra) << "the extra action runs before the button is shown";
  (void)almost;
}

TEST_F(PressTest, ACounterRowRunsItsExtraAndShowsNothing) {
  sandbox::PressRows rows;
  // A row added again under its name replaces the first.
  rows.add({"sef1(Clone)", ButtonKind::Detonate, nullptr});
  rows.add({"sef1(Clone)", std::nullopt, countExtra});
  scene.provide(std::make_shared<sandbox::PressRows>(rows));
  extrasRun = 0;
  sb::Object& safe = makeBody("sef1(Clone)", {-2, 1});
  input().pointerMove(screenOf({-2, 1}));
  scene.frame(0.02f);
  pressAt({-2, 1});
  releaseAt({-2, 1});
  pressAt({-2, 1});
  EXPECT_EQ(extrasRun, 2) << "one count per press";
  EXPECT_EQ(d.pressedInst.get(), &safe);
  EXPECT_FALSE(d.buttons.target(ButtonKind::Detonate)) << "a counter row stores no target";
}

TEST_F(PressTest, EachSceneRegistersPressesFromTheTableItWasGiven) {
  sandbox::PressRows bombs;
  bombs.add({"bomb1(Clone)", ButtonKind::Detonate});
  scene.provide(std::make_shared<sandbox::PressRows>(bombs));
  sb::Scene other{"Other"};
  display& otherD = gametest::makeMainCamera(other).add<display>();
  sb::Object& here = scene.createObject("bomb1(Clone)");
  sb::Object& there = other.createObject("bomb1(Clone)");
  sandbox::registerPressed(d, here);
  sandbox::registerPressed(otherD, there);
  EXPECT_EQ(d.buttons.target(ButtonKind::Detonate).get(), &here);
  EXPECT_FALSE(otherD.buttons.target(ButtonKind::Detonate)) << "a scene given no table registers nothing";
}

TEST_F(PressTest, DestroyingOnePartTakesTheWholeRagdoll) {
  sb::Object& root = scene.createObject("Stick(Clone)");
  std::vector<sb::Ref<sb::Object>> parts;
  for (int i = 0; i < 3; ++i) {
    sb::Object& part = scene.createObject("part", &root);
    // `father` ties the part to its ragdoll's root; through it the loss of one part reaches the
    // root and the other parts.
    part.add<stickPress>().father = &root;
    parts.emplace_back(&part);
  }
  // The middle part goes, so both an earlier and a later sibling must follow it.
  scene.destroy(parts[1].get());
  scene.frame(0.02f);
  for (auto& p : parts) EXPECT_FALSE(p);
  EXPECT_EQ(scene.find("Stick(Clone)"), nullptr);
}

TEST_F(PressTest, DeleteZoneTakesTheDraggedItemOnlyWhenTheCheckerEntersDuringADrag) {
  auto& zone = scene.createObject("bin").add<bin>();
  sb::Object& checker = scene.createObject("HingeCheckerCollider");
  auto& checkerCollider = checker.add<sb::Collider>();
  sb::Object& other = scene.createObject("crate");
  auto& otherCollider = other.add<sb::Collider>();
  for (ButtonKind kind : {ButtonKind::Detonate, ButtonKind::Petarda}) d.buttons.button(kind) = &scene.createObject("button");

  zone.onTriggerEnter(checkerCollider);  // no drag: nothing
  scene.frame(0.02f);
  EXPECT_TRUE(scene.find("crate(Clone)"));

  d.pressedInst = &crate;
  anchor.get<sb::HingeJoint>()->setConnectedBody(crate.get<sb::RigidBody>());
  zone.onTriggerEnter(otherCollider);  // another collider: ignored
  scene.frame(0.02f);
  EXPECT_TRUE(scene.find("crate(Clone)"));

  zone.onTriggerEnter(checkerCollider);
  EXPECT_FALSE(d.pressedInst);
  EXPECT_EQ(anchor.get<sb::HingeJoint>()->connectedBody(), nullptr);
  EXPECT_FALSE(d.buttons.button(ButtonKind::Detonate)->activeSelf());
  EXPECT_TRUE(d.buttons.button(ButtonKind::Petarda)->activeSelf());
  scene.frame(0.02f);
  EXPECT_EQ(scene.find("crate(Clone)"), nullptr);
}

TEST_F(PressTest, DeleteZoneSwellsWhileThePointerIsOnIt) {
  sb::Object& zoneObject = scene.createObject("bin");
  auto& zone = zoneObject.add<bin>();
  zone.onPointerEnter();
  EXPECT_NEAR(zoneObject.transform().localScale().x, 1.15f, 1e-6);
  zone.onPointerExit();
  EXPECT_NEAR(zoneObject.transform().localScale().y, 1.0f, 1e-6);
}

TEST_F(PressTest, SlotSpawnsOneCopyPerTapAtTheCameraXAndListsIt) {
  sb::Object& tmpl = scene.createTemplate("crate");
  tmpl.add<sb::RigidBody>();
  tmpl.add<sb::Collider>();
  // The template is inactive, yet its copies must come out active.
  tmpl.setActive(false);
  auto& slot = scene.createObject("slot").add<createInstance>();
  slot.realItem = &tmpl;
  // The copies are expected at x = 3, the camera's, while their y of 1.5 and z of 100 differ from
  // the camera's 2 and -10.
  cam.transform().setPosition(sb::Vec3{3, 2, -10});
  slot.OnClickCreate();
  slot.OnClickCreate();
  auto copies = d.globalList;
  ASSERT_EQ(copies.size(), 2u);
  for (auto& c : copies) {
    EXPECT_EQ(c->name(), "crate(Clone)");
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->transform().position(), (sb::Vec3{3, 1.5f, 100}));
  }
}

TEST_F(PressTest, PointerAnchorFollowsThePointerInsideItsBox) {
  auto& hinge = anchor.add<MouseHinge>();
  (void)hinge;
  struct Case {
    sb::Vec2 pointerWorld;
    sb::Vec2 anchor;
  };
  // The box runs from -25.18 to 25 in x and from -5.7 to 17.76 in y. Each axis is clamped by
  // itself: the pointer at {30, -9} leaves the anchor in the corner {25, -5.7}.
  const Case cases[] = {{{2, 3}, {2, 3}}, {{-30, 0}, {-25.18f, 0}}, {{30, -9}, {25, -5.7f}}, {{0, 20}, {0, 17.76f}}};
  for (const Case& c : cases) {
    cam.transform().setPosition(sb::Vec3{c.pointerWorld, -10});  // keep the point on screen
    input().pointerMove(screenOf(c.pointerWorld));
    frames(3);
    EXPECT_NEAR(anchor.transform().position().x, c.anchor.x, 1e-2);
    EXPECT_NEAR(anchor.transform().position().y, c.anchor.y, 1e-2);
  }
}

}  // namespace

namespace {

// Counts how many times a collider enters the trigger of the object it sits on.
struct Counter : sb::Component {
  static constexpr const char* kTypeName = "Counter";
  int entered = 0;
  void onTriggerEnter(sb::Collider&) override { ++entered; }
};

// The checker jumps to the anchor: on its way from a control down to an item it must not pass
// through the delete zone between them.
TEST_F(PressTest, CheckerJumpsToTheAnchorWithoutSweepingThroughWhatLiesBetween) {
  sb::Object& checker = scene.createObject("HingeCheckerCollider");
  checker.setLayer("Ignore Raycast");
  checker.transform().setPosition(sb::Vec2{-6, 8});
  auto& body = checker.add<sb::RigidBody>();
  body.setGravityScale(0);
  auto& trigger = checker.add<sb::Collider>();
  trigger.setCircle(0.1f);
  trigger.setTrigger(true);
  checker.add<FollowBody>().target = &anchor;

  sb::Object& zoneObject = scene.createObject("bin");
  zoneObject.transform().setPosition(sb::Vec2{-6, 0});  // away from the fixture's crate
  auto& zoneCollider = zoneObject.add<sb::Collider>();
  zoneCollider.setBox({1, 1});
  zoneCollider.setTrigger(true);
  auto& counter = zoneObject.add<Counter>();

  anchor.transform().setPosition(sb::Vec2{-6, 8});
  frames(3);
  // From y = 8 to y = -8 in one step, with the zone's box between -0.5 and 0.5. A checker moved by
  // velocity would touch the zone on its way and raise the count.
  anchor.transform().setPosition(sb::Vec2{-6, -8});  // straight across the zone
  frames(3);
  EXPECT_NEAR(checker.transform().position().y, -8, 1e-3);
  EXPECT_EQ(counter.entered, 0);
  // Now the target lies inside the zone, which spans x from -6.5 to -5.5. The one entry shows that
  // the trigger works, so the 0 above means something.
  anchor.transform().setPosition(sb::Vec2{-5.8f, 0});
  frames(3);
  EXPECT_EQ(counter.entered, 1);
}

}  // namespace
