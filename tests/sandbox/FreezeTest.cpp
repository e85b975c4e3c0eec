/*
 * Freezes a falling crate with toggleFreeze and checks that nothing moves it but the player's own
 * drag, that unfreezing restores its colour, motion and children, and that a frozen item can be
 * deleted. Each test starts from the same item, which has gravity and a sprite, and feeds input or
 * forces frame by frame before measuring how far the body went.
 */
#include "sandbox/SandboxFixture.h"

#include "platform/physics/DistanceJoint.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/DesktopControls.h"
#include "sandbox/Frozen.h"
#include "sandbox/MouseHinge.h"

namespace {

struct FreezeTest : sbtest::SandboxFixture {
  sb::Object& item = makeBody("crate", {0, 2});
  sb::RigidBody& body = *item.get<sb::RigidBody>();
  FreezeTest() {
    // makeBody turns gravity off. With it on, an item that stays put proves the freeze.
    body.setGravityScale(1);
    item.add<sb::SpriteRenderer>();
    frames(1);
  }
  float distanceMoved(sb::Vec2 from) const { return sb::distance(body.position(), from); }
};

TEST_F(FreezeTest, HoldsThroughAPushAndARopePullAndGivesEverythingBack) {
  // The return value is the new state: true once frozen, false at the second call below.
  ASSERT_TRUE(sandbox::toggleFreeze(item));
  EXPECT_TRUE(sandbox::isFrozen(item));
  EXPECT_NE(item.get<sb::SpriteRenderer>()->color, (sb::Color{1, 1, 1, 1})) << "a frozen item is marked";
  EXPECT_NE(item.findChild(Frozen::kMarkName), nullptr);
  // A rope to a heavy falling body and a blast-sized push every step.
  sb::Object& weight = makeBody("weight", {3, 2}, false);
  weight.get<sb::RigidBody>()->setGravityScale(1);
  weight.get<sb::RigidBody>()->setMass(50);
  auto& rope = weight.add<sb::DistanceJoint>();
  rope.setConnectedBody(&body);
  const sb::Vec2 start = body.position();
  for (int i = 0; i < 50; ++i) {
    body.addForce({4000, 4000});
    scene.frame(0.02f);
  }
  EXPECT_LT(distanceMoved(start), 1e-4f);

  EXPECT_FALSE(sandbox::toggleFreeze(item));
  EXPECT_FALSE(sandbox::isFrozen(item));
  frames(1);
  EXPECT_FALSE(body.isKinematic());
  EXPECT_EQ(item.get<sb::SpriteRenderer>()->color, (sb::Color{1, 1, 1, 1}));
  EXPECT_EQ(item.findChild(Frozen::kMarkName), nullptr);
  frames(30);
  EXPECT_GT(distanceMoved(start), 0.5f) << "unfrozen, it falls again";
}

TEST_F(FreezeTest, DraggedWithTheAnchorAndStaysFrozenWhereDropped) {
  sb::Object& anchor = makeAnchor();
  anchor.add<MouseHinge>();
  sandbox::toggleFreeze(item);
  input().pointerMove(screenOf({0, 2}));
  frames(1);
  input().pointerDown(screenOf({0, 2}));
  frames(1);
  // The pointer reaches x = 4 in 20 steps of 0.2, one frame each, and the five frames after the
  // loop let the body catch up.
  for (int i = 1; i <= 20; ++i) {
    input().pointerMove(screenOf({0.2f * i, 2}));
    frames(1);
  }
  frames(5);
  EXPECT_NEAR(body.position().x, 4, 0.3f) << "it went with the pointer";
  input().pointerUp(screenOf({4, 2}));
  frames(2);
  // Taken two frames after the release, so that the end of the drag is not counted as drift.
  const sb::Vec2 dropped = body.position();
  frames(30);
  EXPECT_LT(distanceMoved(dropped), 1e-4f) << "and hangs where it was let go";
  EXPECT_TRUE(sandbox::isFrozen(item));
}

TEST_F(FreezeTest, DeletingAFrozenItemLeavesNothingBehind) {
  sandbox::toggleFreeze(item);
  // The Ref turns false when its object is gone; the plain reference `item` could not be asked.
  const sb::Ref<sb::Object> ref = item.ref();
  scene.destroy(&item);
  frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(FreezeTest, FKeyFreezesOnlyWhatThePlayerPutThere) {
  cam.add<DesktopControls>();
  sb::Object& floor = makeBody("floor", {0, -3}, false);
  // Kinematic without being frozen, and not in globalList: F over it must change nothing.
  floor.get<sb::RigidBody>()->setKinematic(true);
  d.globalList.emplace_back(&item);
  for (sb::Vec2 at : {sb::Vec2{0, 2}, sb::Vec2{0, -3}}) {
    input().pointerMove(screenOf(at));
    input().key(sb::Key::F, true);
    frames(1);
    // The key goes up between the two points, so that the second F is a press of its own.
    input().key(sb::Key::F, false);
    frames(1);
  }
  EXPECT_TRUE(sandbox::isFrozen(item));
  EXPECT_FALSE(sandbox::isFrozen(floor));
}

}  // namespace
