// The shipped syringe and dressing scripts played headless through the real sandbox: the
// serums turn the ragdoll into each zombie look in turn, and the wearables dress it.
#include <gtest/gtest.h>

#include <string>

#include "common/Dump.h"
#include "common/HeadlessRun.h"

namespace {

using sbtest::componentFields;

// Plays a shipped script from start to finish in a headless run and judges only what is left
// afterwards: the screenshots and a dump of the final scene. The run has to end with status 0
// before either is read. The dump is looked up by object path, and componentFields then picks one
// component's saved fields by type name.
TEST(RagdollItemScriptTest, SerumsTurnTheRagdollIntoEachZombieLook) {
  sbtest::HeadlessRun run(1900);
  run.scriptFile(sbtest::shipped("scripts/syringe_zombies.txt"));
  ASSERT_EQ(run.run(), 0);
  for (const char* shot : {"zombie_look1.png", "zombie_look2.png", "zombie_look3.png"})
    EXPECT_TRUE(std::filesystem::exists(run.out(shot))) << shot;
  const auto objects = sbtest::objectsByPath(run.dump());
  // Checked first because at() throws for a path that is not there.
  ASSERT_TRUE(objects.count("Stick(Clone)"));
  const auto* s = componentFields(objects.at("Stick(Clone)"), "stick");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ((*s)["stickSkin"], 3);
  EXPECT_EQ((*s)["stay"], true) << "a serum changes only the look";
  EXPECT_EQ((*s)["health"], 10);
  // The last serum left the dark zombie's sprites on the parts.
  const auto* head = componentFields(objects.at("Stick(Clone)/head"), "SpriteRenderer");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ((*head)["sprite"], "ragdoll_zombie3_head");
  // Unlike food and wearables, the syringes must still be in the scene at the end.
  for (const char* syringe : {"spric2(Clone)", "spric3(Clone)", "spric4(Clone)"})
    EXPECT_TRUE(objects.count(syringe)) << syringe << " is never used up";
}

TEST(RagdollItemScriptTest, WearablesDressTheRagdoll) {
  sbtest::HeadlessRun run(1300);
  run.scriptFile(sbtest::shipped("scripts/dress_ragdoll.txt"));
  ASSERT_EQ(run.run(), 0);
  EXPECT_TRUE(std::filesystem::exists(run.out("dressed_ragdoll.png")));
  // Kept in a variable because both the path lookup and the countNamed calls need it.
  const nlohmann::json dump = run.dump();
  const auto objects = sbtest::objectsByPath(dump);
  ASSERT_TRUE(objects.count("Stick(Clone)"));
  const auto* s = componentFields(objects.at("Stick(Clone)"), "stick");
  ASSERT_NE(s, nullptr);
  for (const char* slot : {"naocare", "mask", "medal", "boots"}) EXPECT_EQ((*s)[slot], true) << slot;
  // Four items show five pieces, since the boots put one on each shin.
  for (const char* piece : {"head/naocare", "head/helmet1", "torso/medal", "shinL/boot", "shinR/boot"})
    EXPECT_EQ(objects.at(std::string("Stick(Clone)/") + piece)["active"], true) << piece;
  // Head pieces whose items were not worn must stay hidden, so putting on helmet1 may not reveal
  // the other headgear.
  for (const char* piece : {"head/gasMask", "head/helmet3", "head/helmetSpartan"})
    EXPECT_EQ(objects.at(std::string("Stick(Clone)/") + piece)["active"], false) << piece;
  for (const char* used : {"naocare1(Clone)", "helmet1(Clone)", "medal1(Clone)", "boots(Clone)"})
    EXPECT_EQ(sbtest::countNamed(dump, used), 0) << used << " is used up";
  const auto* d = componentFields(objects.at("Main Camera"), "display");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE((*d)["pressedInst"].is_null()) << "nothing is dragged after the last one";
}

}  // namespace
