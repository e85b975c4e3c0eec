#include "sandbox/SandboxFixture.h"

#include "sandbox/Frozen.h"
#include "sandbox/ItemMenu.h"

namespace {

struct ItemMenuTest : sbtest::SandboxFixture {
  sb::Object& anchor = makeAnchor();
  sb::Object& crate = makeBody("crate(Clone)", {1, 1});
  ItemMenu& menu = cam.add<ItemMenu>();
  sb::Object& panel = scene.createObject("panel");
  ItemMenuTest() {
    menu.panel = &panel;
    d.globalList.emplace_back(&crate);
    frames(1);
  }
  sb::Vec2 crateOnScreen() const { return screenOf({1, 1}); }
};

TEST_F(ItemMenuTest, LongPressOpensOnlyForAStillFingerHeldLongEnough) {
  struct Case {
    const char* what;
    int heldFrames;  // 0.02 s each
    float moveBy;    // pixels, half way through
    bool lift;       // lifted half way through
    bool opens;
  };
  // 26 frames are 0.52 s and 20 are 0.40 s, so the time needed lies between them. Likewise a move
  // of 40 pixels spoils the press and one of 5 does not.
  for (Case c : {Case{"held still", 26, 0, false, true}, Case{"lifted early", 26, 0, true, false},
                 Case{"moved away", 26, 40, false, false}, Case{"a small wobble", 26, 5, false, true},
                 Case{"too short", 20, 0, false, false}}) {
    // The case before may have left the menu open, which would pass for this case's result.
    menu.close();
    input().touchBegin(1, crateOnScreen());
    frames(1);
    // Starts at 1 because the frame after touchBegin already counts. With 26 frames the change
    // comes at i = 13, after 0.26 s.
    for (int i = 1; i < c.heldFrames; ++i) {
      if (i == c.heldFrames / 2) {
        if (c.lift) input().touchEnd(1);
        else if (c.moveBy != 0) input().touchMove(1, crateOnScreen() + sb::Vec2{c.moveBy, 0});
      }
      frames(1);
    }
    EXPECT_EQ(menu.isOpen(), c.opens) << c.what;
    if (c.opens) {
      EXPECT_EQ(menu.target(), &crate) << c.what;
      EXPECT_EQ(anchor.get<sb::HingeJoint>()->connectedBody(), nullptr) << c.what << ": the menu drags nothing";
      EXPECT_FALSE(d.pressedInst) << c.what;
    }
    // The "lifted early" case has already ended its touch. The frames after this let the release
    // be handled before the next touch uses the same id.
    if (!c.lift) input().touchEnd(1);
    frames(2);
  }
}

TEST_F(ItemMenuTest, RightClickOpensATapOnTheWorldClosesAndTheActionsWork) {
  input().pointerMove(screenOf({-4, -4}));
  input().mouseButton(sb::MouseButton::Right, true);
  frames(1);
  input().mouseButton(sb::MouseButton::Right, false);
  EXPECT_FALSE(menu.isOpen()) << "nothing of the player's there";
  input().pointerMove(crateOnScreen());
  input().mouseButton(sb::MouseButton::Right, true);
  frames(1);
  input().mouseButton(sb::MouseButton::Right, false);
  frames(1);
  ASSERT_TRUE(menu.isOpen());
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FALSE(crate.get<stickPress>()->press) << "a right click is no press";
  input().pointerDown(screenOf({-4, -4}));
  frames(1);
  input().pointerUp(screenOf({-4, -4}));
  frames(1);
  EXPECT_FALSE(menu.isOpen());
  EXPECT_FALSE(panel.activeSelf());

  ASSERT_TRUE(menu.openAt(crateOnScreen()));
  menu.onMenuFreeze();
  EXPECT_TRUE(sandbox::isFrozen(crate));
  ASSERT_TRUE(menu.openAt(crateOnScreen()));
  // Measured just before the action, so that the copy is the only thing that can change the size.
  const std::size_t listed = d.globalList.size();
  menu.onMenuDuplicate();
  EXPECT_EQ(d.globalList.size(), listed + 1);
  ASSERT_TRUE(menu.openAt(crateOnScreen()));
  const sb::Ref<sb::Object> ref = crate.ref();
  // Comes last, since it destroys the crate that the other actions need; from here on only `ref`
  // may be asked about it.
  menu.onMenuDelete();
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(menu.isOpen());
}

// A right click or a long press just beside a thin item opens its menu; the finger reaches further.
TEST_F(ItemMenuTest, OpensOnTheNearestSpawnedItemWithinReach) {
  constexpr float kPixel = 10.0f / 720;  // a unit is 72 pixels here
  sb::Object& bow = makeBody("bow(Clone)", {-2, 0});
  bow.get<sb::Collider>()->setBox({0.03f, 1});
  d.globalList.emplace_back(&bow);
  sb::Object& wall = makeBody("wall", {-3, 0}, false);  // not the player's: never the menu's
  wall.get<sb::Collider>()->setBox({0.03f, 1});
  frames(1);
  struct Case {
    const char* what;
    sb::Vec2 at;
    bool finger;
    sb::Object* opens;
  };
  const Case cases[] = {
      {"a click 6 pixels beside it", {-2 + 0.015f + 6 * kPixel, 0}, false, &bow},
      {"a click 14 pixels beside it", {-2 + 0.015f + 14 * kPixel, 0}, false, nullptr},
      {"a finger 14 pixels beside it", {-2 + 0.015f + 14 * kPixel, 0}, true, &bow},
      {"a click beside something not spawned", {-3 + 0.015f + 4 * kPixel, 0}, false, nullptr},
  };
  for (const Case& c : cases) {
    menu.close();
    EXPECT_EQ(menu.openAt(screenOf(c.at), c.finger), c.opens != nullptr) << c.what;
    EXPECT_EQ(menu.target(), c.opens) << c.what;
  }
  // The right click itself, as the player makes it.
  menu.close();
  input().pointerMove(screenOf({-2 + 0.015f + 6 * kPixel, 0}));
  input().mouseButton(sb::MouseButton::Right, true);
  frames(1);
  input().mouseButton(sb::MouseButton::Right, false);
  EXPECT_EQ(menu.target(), &bow);
}

}  // namespace
