// The item menu's ragdoll actions: duplicate, heal and revive.
#include "ragdoll/RagdollFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ragdoll/RagdollCare.h"
#include "sandbox/Frozen.h"
#include "sandbox/ItemMenu.h"

namespace {

struct RagdollMenuTest : sbtest::RagdollFixture {
  sb::Object& root = makeRagdoll("Stick(Clone)");
  stick& s = *root.get<stick>();
  void SetUp() override {
    RagdollFixture::SetUp();
    ragdoll::provideMenuActions(scene);  // as the game's scene set-up does
    d.globalList.emplace_back(&root);
    frames(1);
  }
};

TEST_F(RagdollMenuTest, DuplicateIsAWorkingRagdollOfItsOwn) {
  // Freezing comes before the copy, so the copy has to take over the frozen state and its mark.
  sandbox::toggleFreeze(root);
  sb::Object* copy = sandbox::duplicateItem(root);
  ASSERT_NE(copy, nullptr);
  frames(1);
  EXPECT_EQ(copy->name(), "Stick(Clone)") << "the game tells ragdolls by their copy name";
  EXPECT_EQ(d.globalList.back().get(), copy) << "delete-all takes it";
  EXPECT_GT(copy->transform().position().x, root.transform().position().x) << "beside the original";
  stick* cs = copy->get<stick>();
  ASSERT_NE(cs, nullptr);
  ASSERT_EQ(cs->childrens.size(), s.childrens.size());
  for (const auto& c : cs->childrens) EXPECT_EQ(c->object().parent(), copy) << "its own parts, not the original's";
  EXPECT_TRUE(sandbox::isFrozen(*copy)) << "a frozen original gives a frozen copy";
  EXPECT_TRUE(sandbox::isFrozen(root));
  int marks = 0;
  for (const auto& c : cs->childrens) marks += c->object().findChild(Frozen::kMarkName) ? 1 : 0;
  EXPECT_EQ(marks, 1) << "one snowflake on the copy, not a copied one as well";

  // Damage and cutting are done to the copy only: it drops from 10 to 6 while the original keeps
  // its 10 health and its joints, so the two share no state.
  cs->minusHealth(4);
  EXPECT_EQ(cs->health, 6);
  EXPECT_EQ(s.health, 10);
  cs->deleteJoints();
  EXPECT_TRUE(s.joint);
}

// A copy is made in the original's present pose; its hinges must still measure from the
// template's rest, or a bent limb's limits and angle would start from the bend.
TEST_F(RagdollMenuTest, DuplicateOfABentRagdollKeepsItsHingesRest) {
  s.stayOff();  // limp, so no motor pulls the limbs back
  std::vector<sb::HingeJoint*> bent;
  // The torso has no hinge and is left alone; turning only the hinged parts by 25 degrees opens an
  // angle at each joint.
  for (const auto& c : s.childrens)
    if (sb::HingeJoint* h = c->object().get<sb::HingeJoint>()) {
      sb::Transform& t = c->object().transform();
      t.setRotation(t.rotation() + 25);
      bent.push_back(h);
    }
  ASSERT_FALSE(bent.empty());
  frames(1);
  sb::Object* copy = sandbox::duplicateItem(root);
  ASSERT_NE(copy, nullptr);
  frames(1);
  const std::vector<sb::HingeJoint*> copied = copy->getInChildren<sb::HingeJoint>();
  const std::vector<sb::HingeJoint*> original = root.getInChildren<sb::HingeJoint>();
  ASSERT_EQ(copied.size(), original.size());
  float mostBent = 0;
  // Hinges are paired by index, which relies on both ragdolls listing their children in the same
  // order.
  for (std::size_t i = 0; i < copied.size(); ++i) {
    mostBent = std::max(mostBent, std::abs(original[i]->jointAngle()));
    // A copy that took the bent pose as its rest would read near 0 where the original reads more
    // than 10, well outside the 3 degrees allowed for movement during the frame.
    EXPECT_NEAR(copied[i]->jointAngle(), original[i]->jointAngle(), 3) << copied[i]->object().name();
  }
  EXPECT_GT(mostBent, 10) << "the original was bent, so the comparison means something";
}

TEST_F(RagdollMenuTest, HealAndReviveStandAnIntactRagdollAndRefuseACutOne) {
  s.minusHealth(3);
  ASSERT_TRUE(ragdoll::heal(s));
  EXPECT_EQ(s.health, 10);

  // Going limp leaves the hinges in place, which is what lets revive() switch the motors and
  // frozen rotations back on. After deleteJoints() there is nothing to stand on, so it returns
  // false and stay remains false.
  s.stayOff();
  ASSERT_FALSE(s.stay);
  EXPECT_FALSE(ragdoll::heal(s)) << "heal is for the living";
  ASSERT_TRUE(ragdoll::revive(s));
  EXPECT_TRUE(s.stay);
  EXPECT_EQ(s.health, 10);
  EXPECT_TRUE(s.healthBar->activeSelf());
  for (int i : sbtest::kMotorParts) EXPECT_TRUE(part(s, i).get<sb::HingeJoint>()->useMotor()) << i;
  for (int i : sbtest::kFrozenParts) EXPECT_TRUE(part(s, i).get<sb::RigidBody>()->freezeRotation()) << i;

  s.deleteJoints();
  EXPECT_FALSE(ragdoll::revive(s));
  EXPECT_FALSE(s.stay);
}

TEST_F(RagdollMenuTest, TheMenuShowsRagdollActionsOnlyForARagdoll) {
  auto& menu = cam.add<ItemMenu>();
  sb::Object& panel = scene.createObject("panel");
  sb::Object& ragdollButtons = scene.createObject("ragdollButtons", &panel);
  menu.panel = &panel;
  menu.ragdollButtons = &ragdollButtons;
  sb::Object& crate = scene.createObject("crate(Clone)");
  crate.transform().setPosition(sb::Vec3{5, 0, 0});
  // Without gravity the crate stays at (5, 0), the point the second case opens the menu at.
  crate.add<sb::RigidBody>().setGravityScale(0);
  crate.add<sb::Collider>().setBox({1, 1});
  d.globalList.emplace_back(&crate);
  frames(1);
  struct Case {
    sb::Vec2 at;
    bool ragdoll;
  };
  // openAt() takes a screen point, so world positions go through the camera first. The ragdoll
  // comes first and the crate second, so the buttons must also be hidden again after having been
  // shown.
  for (Case c : {Case{part(s, 1).transform().position().xy(), true}, Case{{5, 0}, false}}) {
    ASSERT_TRUE(menu.openAt(cam.get<sb::Camera>()->worldToScreen(c.at)));
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(ragdollButtons.activeSelf(), c.ragdoll);
  }
  s.stayOff();
  // The menu was last opened on the crate, so it is opened again on the limp ragdoll, at the
  // torso's present position, before the action is called.
  menu.openAt(cam.get<sb::Camera>()->worldToScreen(part(s, 1).transform().position().xy()));
  menu.onMenuRevive();
  EXPECT_TRUE(s.stay) << "the menu reaches the ragdoll's revive";
  EXPECT_FALSE(menu.isOpen());
}

}  // namespace
