#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/HeadlessRun.h"
#include "explosives/ExplosiveComponents.h"

namespace {

namespace fs = std::filesystem;

// The shipped barrel-chain script run headless on a content folder whose only scene is the
// barrel chain: all three barrels go, one after another, and the ragdoll beside the last one
// dies. Set SB_KEEP_TEST_FILES to look at the screenshots afterwards.
TEST(BarrelChainRunTest, ScriptedChainSetsOffEveryBarrel) {
  explosives::registerExplosiveComponents();
  sbtest::HeadlessRun run(150, {fs::path(STICKBOX_TESTS_DIR) / "explosives" / "barrel_chain" / "scenes" / "barrel_chain.json"});
  const fs::path script = sbtest::shipped("scripts/barrel_chain.txt");
  ASSERT_TRUE(fs::exists(script));
  run.scriptFile(script);
  run.options.screenshot = run.out("end.png");
  ASSERT_EQ(run.run(), 0);
  for (const char* shot : {"barrel_chain_first.png", "barrel_chain_third.png", "end.png"})
    EXPECT_TRUE(fs::exists(run.out(shot))) << shot;

  const auto dump = run.dump();
  EXPECT_EQ(sbtest::countNamed(dump, "oilBure(Clone)"), 0);
  EXPECT_EQ(sbtest::countNamed(dump, "fuel(Clone)"), 0);
  auto byPath = sbtest::objectsByPath(dump);
  ASSERT_TRUE(byPath.count("Stick(Clone)"));
  const auto* ragdoll = sbtest::componentFields(byPath["Stick(Clone)"], "stick");
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_EQ((*ragdoll)["stay"], false);
  EXPECT_EQ((*ragdoll)["health"], 0);
}

}  // namespace
