/*
 * These tests place boxes in a scene, move the pointer over them and check which pointer hooks
 * each box receives. Positions are given in world units and turned into screen pixels by the
 * camera, then a frame is run and the journal read. The journal is shared by all probes and
 * emptied by each read, so an expectation covers just the frames since the previous one. The later
 * tests cover draw order, layers and presses claimed by the UI.
 */
#include <gmock/gmock.h>

#include "PointerProbe.h"
#include "platform/core/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace sb {
namespace {

using sbtest::PointerProbe;
using sbtest::takePointerJournal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct PointerEventsTest : ::testing::Test {
  Scene scene{"Test"};
  // Members are initialised in the order they are declared, so scene must come before this
  // reference, and this before input.
  InputSystem& inputSystem = scene.addSystem<InputSystem>();
  Input& input = inputSystem.input();
  Camera* camera = nullptr;

  void SetUp() override {
    scene.addSystem<PhysicsWorld>();
    camera = &scene.createObject("Main Camera").add<Camera>();
    // The scale is 800 / 10 = 80 pixels per unit, so world x = 0 lies at pixel 400 and x = 1 at
    // pixel 480.
    camera->setScreenSize(800, 600);  // 10 x 7.5 world units around (0, 0)
    takePointerJournal();
  }
  // The collider lets the pointer hit the box; the probe records the hooks under the object's
  // name.
  Object& box(const std::string& name, Vec2 at, Vec2 size) {
    Object& o = scene.createObject(name);
    o.transform().setPosition(at);
    o.add<Collider>().setBox(size);
    o.add<PointerProbe>();
    return o;
  }
  Vec2 screen(Vec2 world) const { return camera->worldToScreen(world); }
  void frame() { scene.frame(0.02f); }
};

TEST_F(PointerEventsTest, EnterOverAndExitFollowThePointer) {
  Object& a = box("A", {0, 0}, {2, 2});
  input.pointerMove(screen({0.5f, 0.5f}));
  frame();
  EXPECT_THAT(takePointerJournal(), ElementsAre("enter A", "over A"));
  EXPECT_EQ(inputSystem.hoveredObject(), &a);
  input.pointerMove(screen({-0.5f, 0.2f}));
  frame();
  EXPECT_THAT(takePointerJournal(), ElementsAre("over A"));
  input.pointerMove(screen({3, 0}));
  frame();
  EXPECT_THAT(takePointerJournal(), ElementsAre("exit A"));
  // A further frame away from the box must stay silent: exit is sent once, not repeated.
  frame();
  EXPECT_THAT(takePointerJournal(), IsEmpty());
  // Back on it, then the mouse leaves the window.
  input.pointerMove(screen({0, 0}));
  frame();
  input.mouseLeft();
  frame();
  EXPECT_THAT(takePointerJournal(), ElementsAre("enter A", "over A", "exit A"));
  EXPECT_EQ(inputSystem.hoveredObject(), nullptr);
}

TEST_F(PointerEventsTest, TheObjectDrawnOnTopGetsThePointer) {
  box("A", {0, 0}, {2, 2});
  box("B", {1, 0}, {2, 2});
  // A spans x from -1 to 1 and B from 0 to 2, so 0.5 lies in both and 1.8 in B alone.
  input.pointerMove(screen({0.5f, 0}));  // where both overlap
  frame();
  EXPECT_THAT(takePointerJournal(), ElementsAre("enter B", "over B")) << "the newer object by default";
  inputSystem.setDrawOrderKey([](const Object& o) { return o.name() == "A" ? 5LL : 1LL; });
  // The pointer has not moved, yet A takes over: the top object is chosen again in each frame, and
  // the higher key wins.
  frame();
  EXPECT_THAT(takePointerJournal(), ElementsAre("exit B", "enter A", "over A"));
  input.pointerMove(screen({1.8f, 0}));  // only B
  frame();
  EXPECT_THAT(takePointerJournal(), ElementsAre("exit A", "enter B", "over B"));
}

TEST_F(PointerEventsTest, IgnoreRaycastObjectsLetThePointerThrough) {
  box("A", {0, 0}, {2, 2});
  // Glass is newer and in the same place, so by default it would win; its layer is what lets A be
  // reached.
  box("Glass", {0, 0}, {2, 2}).setLayer("Ignore Raycast");
  input.pointerMove(screen({0, 0}));
  frame();
  EXPECT_THAT(takePointerJournal(), ElementsAre("enter A", "over A"));
}

TEST_F(PointerEventsTest, APressTakenByTheUiNeitherPressesNorHoversTheWorld) {
  Object& a = box("A", {0, 0}, {4, 4});
  auto& probe = *a.get<PointerProbe>();
  // Pretend an on-screen control covers the left half of the screen.
  inputSystem.setPointerCapture([](Vec2 p) { return p.x < 400; });

  input.pointerDown(screen({1, 0}));
  frame();
  EXPECT_TRUE(inputSystem.primaryDownForWorld());
  // The probe counts a press in update and just while hovered. A count of one after a single frame
  // means the hooks ran before update.
  EXPECT_EQ(probe.worldPresses, 1);
  input.pointerUp(screen({1, 0}));
  frame();
  EXPECT_THAT(takePointerJournal(), ElementsAre("enter A", "over A", "over A"));

  input.pointerDown(screen({-1, 0}));  // on A, but under the control
  frame();
  // The raw input still reports the press; what the UI took is hidden only from the world's view
  // of it.
  EXPECT_TRUE(input.primaryDown());
  EXPECT_FALSE(inputSystem.primaryDownForWorld());
  EXPECT_TRUE(inputSystem.pressCaptured());
  EXPECT_EQ(probe.worldPresses, 1);
  EXPECT_THAT(takePointerJournal(), ElementsAre("exit A"));

  input.pointerMove(screen({1, 0}));  // the captured press slides back over the world
  frame();
  // Pixel 480 is outside the control, but the capture belongs to the press and lasts until
  // release, wherever the pointer goes.
  EXPECT_TRUE(inputSystem.pointerOverUi());
  EXPECT_THAT(takePointerJournal(), IsEmpty());
  input.pointerUp(screen({1, 0}));
  frame();
  frame();
  EXPECT_FALSE(inputSystem.pressCaptured());
  // Two frames have run since the release: the first gives enter and over, the second over again.
  EXPECT_THAT(takePointerJournal(), ElementsAre("enter A", "over A", "over A"));
  EXPECT_EQ(probe.worldPresses, 1);
}

}  // namespace
}  // namespace sb
