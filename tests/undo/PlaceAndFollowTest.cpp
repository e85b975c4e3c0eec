// Placing by dragging from the inventory and the things list, and the item menu's Follow, on
// the shipped sandbox through the pointer, the wheel and the on-screen controls.
#include "undo/UndoFixture.h"

#include "platform/physics/RigidBody.h"
#include "sandbox/CameraFollow.h"
#include "sandbox/CameraLimits.h"
#include "sandbox/ItemMenu.h"
#include "sandbox/ThingsCatalog.h"
#include "platform/ui/UiImage.h"

namespace {

struct PlaceAndFollowTest : ::testing::Test {
  undotest::UndoSandbox s;
  sb::Camera& cam = *s.scene->mainCamera()->get<sb::Camera>();

  PlaceAndFollowTest() { s.run(30); }
  std::vector<sb::Object*> listed(const std::string& name) const {
    std::vector<sb::Object*> out;
    for (const auto& r : s.controller().globalList)
      if (r && r->name() == name) out.push_back(r.get());
    return out;
  }
  void rightClick(sb::Vec2 at) {
    s.input().pointerMove(at);
    s.input().mouseButton(sb::MouseButton::Right, true);
    s.run(1);
    s.input().mouseButton(sb::MouseButton::Right, false);
    s.run(1);
  }
  bool inView(sb::Vec2 world) const {
    const sb::Vec2 p = cam.worldToScreen(world);
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(cam.screenWidth()) &&
           p.y <= static_cast<float>(cam.screenHeight());
  }
};

TEST_F(PlaceAndFollowTest, ADragFromASlotPlacesTheItemWhereItIsLetGoAndATapStillAtTheTop) {
  const sb::Vec2 slot = s.controlCenter("SlotCrate");
  const sb::Vec2 drop = s.screenOf(sb::Vec2{-6, -2});
  s.drag(slot, drop);
  ASSERT_EQ(listed("sandboxCrate(Clone)").size(), 1u) << "one crate, from the drag alone";
  const sb::Vec2 at = listed("sandboxCrate(Clone)").front()->transform().position().xy();
  EXPECT_NEAR(at.x, -6, 0.05f);
  EXPECT_NEAR(at.y, -2, 0.3f) << "let go there (it falls a little meanwhile)";

  // Taken back and done again like any spawn.
  ASSERT_TRUE(s.history.undo());
  s.run(1);
  EXPECT_TRUE(listed("sandboxCrate(Clone)").empty());
  ASSERT_TRUE(s.history.redo());
  s.run(1);
  EXPECT_EQ(listed("sandboxCrate(Clone)").size(), 1u);

  // A tap spawns at the camera's x, height 1.5, as before.
  s.tap(slot);
  ASSERT_EQ(listed("sandboxCrate(Clone)").size(), 2u);
  EXPECT_NEAR(listed("sandboxCrate(Clone)").back()->transform().position().x, cam.transform().position().x, 0.05f);

  // While the drag lasts the slot's icon follows the pointer, and it never takes the pointer.
  const sb::Object& ghost = *s.scene->find("ControlCanvas")->findChild("DragGhost");
  EXPECT_FALSE(ghost.activeSelf());
  s.input().pointerDown(slot);
  s.run(1);
  for (int i = 1; i <= 6; ++i) {
    s.input().pointerMove(slot + (drop - slot) * (static_cast<float>(i) / 6));
    s.run(1);
  }
  ASSERT_TRUE(ghost.activeSelf());
  s.run(1);
  EXPECT_LT(sb::distance(s.controlCenter("DragGhost"), drop), 2.0f);
  EXPECT_EQ(ghost.get<sb::UiImage>()->sprite.name, s.scene->find("SlotCrate")->findChild("Icon")->get<sb::UiImage>()->sprite.name);
  s.input().pointerUp(drop);
  s.run(1);
  EXPECT_FALSE(ghost.activeSelf());
  EXPECT_EQ(listed("sandboxCrate(Clone)").size(), 3u) << "let go on the world under its own icon";

  // Let go over a control (another slot), a drag places nothing.
  s.drag(slot, s.controlCenter("SlotBall"));
  EXPECT_EQ(s.controller().globalList.size(), 3u);
}

TEST_F(PlaceAndFollowTest, ADragOffTheThingsListClosesItAndPlacesTheEntry) {
  s.tap(s.controlCenter("ThingsButton"));
  s.run(1);
  const sb::Object* list = s.controller().invList.get();
  ASSERT_TRUE(list && list->activeInHierarchy());
  const ThingsCatalog* catalog = s.scene->find("ThingsList")->get<ThingsCatalog>();
  ASSERT_FALSE(catalog->entries().empty());
  const sb::Object* entry = catalog->entries().front().get();
  ASSERT_NE(entry, nullptr);
  const std::size_t before = s.controller().globalList.size();
  // Let go left of the inventory, which comes back as the list closes.
  s.drag(s.controlCenter(entry->name()), s.screenOf(sb::Vec2{-5, 2}));
  EXPECT_FALSE(list->activeInHierarchy()) << "the list made way for the drop";
  ASSERT_EQ(s.controller().globalList.size(), before + 1);
  EXPECT_NEAR(s.controller().globalList.back()->transform().position().x, -5, 0.05f);
}

TEST_F(PlaceAndFollowTest, FollowKeepsAFlungItemInViewWithinThePanBoxUntilThePlayerZooms) {
  sb::Object& ball = s.place("sandboxBall", {0, -4});
  s.run(30);
  rightClick(s.screenOf(ball));
  ASSERT_TRUE(s.scene->onMainCamera<ItemMenu>()->isOpen());
  s.tap(s.controlCenter("FollowItem"));
  CameraFollow& follow = *s.scene->onMainCamera<CameraFollow>();
  ASSERT_EQ(follow.target(), &ball);

  // Flung up and to the right, far past the top of the pan box.
  ball.get<sb::RigidBody>()->setVelocity({12, 45});
  float highest = -100;
  for (int i = 0; i < 120; ++i) {
    s.run(1);
    highest = std::max(highest, cam.transform().position().y);
    if (ball.transform().position().y < sandbox::kCameraPan.maxY) {
      EXPECT_TRUE(inView(ball.transform().position().xy())) << "frame " << i;
    }
  }
  EXPECT_GT(ball.transform().position().y, 30) << "it went beyond the box";
  EXPECT_FLOAT_EQ(highest, sandbox::kCameraPan.maxY) << "the camera stops at the pan box";
  EXPECT_GT(cam.transform().position().x, 3) << "it went along";

  // The wheel is the player's zoom: the follow ends and the camera stays put.
  s.input().wheel(1);
  s.run(2);
  EXPECT_FALSE(follow.following());
  const sb::Vec2 left = cam.transform().position().xy();
  s.run(60);
  EXPECT_LT(sb::distance(cam.transform().position().xy(), left), 1e-4f);
}

TEST_F(PlaceAndFollowTest, APanEndsTheFollowAndADeletedItemToo) {
  sb::Object& crate = s.place("sandboxCrate", {4, -4});
  CameraFollow& follow = *s.scene->onMainCamera<CameraFollow>();
  follow.follow(crate);
  s.run(30);
  s.keys({sb::Key::Left});
  EXPECT_FALSE(follow.following()) << "the arrow keys pan";
  follow.follow(crate);
  s.run(5);
  s.scene->destroy(&crate);
  s.run(2);
  EXPECT_FALSE(follow.following());
}

}  // namespace
