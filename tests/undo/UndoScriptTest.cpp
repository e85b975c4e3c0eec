// The shipped undo script: a crate from its slot and a ragdoll, the crate carried left, Ctrl+Z,
// Ctrl+Y, then the on-screen undo button three times.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/HeadlessRun.h"
#include "platform/core/Math.h"

namespace {

// Where each spawned item stands in a dump of the script, by name; absent when it is gone.
std::map<std::string, sb::Vec2> items(const nlohmann::json& dump) {
  std::map<std::string, sb::Vec2> out;
  for (const auto& o : dump["objects"]) {
    const std::string name = o["name"];
    if (name != "sandboxCrate(Clone)" && name != "Stick(Clone)") continue;
    out[name] = {o["position"][0].get<float>(), o["position"][1].get<float>()};
  }
  return out;
}

TEST(UndoScriptTest, CarryIsUndoneRedoneAndEverythingTakenBack) {
  sbtest::HeadlessRun run(340, {sbtest::shipped("scenes/menu.json"), sbtest::shipped("scenes/SampleScene.json")});
  run.scriptFile(sbtest::shipped("scripts/undo_redo.txt"));
  ASSERT_EQ(run.run(), 0);
  const auto spawned = items(run.dump("undo_1_spawned.json"));
  const auto carried = items(run.dump("undo_2_carried.json"));
  ASSERT_EQ(spawned.size(), 2u);
  ASSERT_EQ(carried.size(), 2u);
  const char* crate = "sandboxCrate(Clone)";
  ASSERT_GT(sb::distance(spawned.at(crate), carried.at(crate)), 2) << "the carry moved it";
  struct Step {
    const char* dump;
    const std::map<std::string, sb::Vec2>* expect;
  };
  const std::map<std::string, sb::Vec2> none;
  for (Step st : {Step{"undo_3_undone.json", &spawned}, Step{"undo_4_redone.json", &carried},
                  Step{"undo_5_all_undone.json", &none}}) {
    const auto now = items(run.dump(st.dump));
    ASSERT_EQ(now.size(), st.expect->size()) << st.dump;
    for (const auto& [name, at] : *st.expect) EXPECT_LT(sb::distance(now.at(name), at), 0.05f) << st.dump << " " << name;
  }
  EXPECT_TRUE(std::filesystem::exists(run.out("undo_4_redone.png")));
}

}  // namespace
