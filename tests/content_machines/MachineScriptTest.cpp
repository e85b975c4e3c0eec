// The shipped machine scripts played in the sandbox as a player would: the state dump at the
// moments the scripts describe.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/HeadlessRun.h"

namespace {

using nlohmann::json;

// Plays a shipped script in the menu-then-sandbox scene list for `frames` frames (the script's
// own length: its waits, two per tap), cut off after the line that holds `until`, and returns
// the dump's objects by path.
std::map<std::string, json> play(const std::string& script, const std::string& until, int frames) {
  std::ifstream in(sbtest::shipped("scripts/" + script));
  EXPECT_TRUE(in) << script;
  std::ostringstream text;
  for (std::string line; std::getline(in, line);) {
    text << line << '\n';
    if (!until.empty() && line.find(until) != std::string::npos) break;
  }
  sbtest::HeadlessRun run(frames, {sbtest::shipped("scenes/menu.json"), sbtest::shipped("scenes/SampleScene.json")});
  run.script(text.str());
  EXPECT_EQ(run.run(), 0);
  std::map<std::string, json> out;
  const json dump = run.dump();
  for (const auto& e : dump["objects"]) out[e["path"]] = e;
  return out;
}

const json* component(const json& object, const std::string& type) {
  for (const auto& c : object["components"])
    if (c["type"] == type) return &c["fields"];
  return nullptr;
}

TEST(MachineScriptTest, ARagdollDraggedThroughTheLaserComesApartAndIsGoneTwoSecondsLater) {
  auto cut = play("laser_cuts_ragdoll.txt", "laser_cut.png", 453);
  ASSERT_EQ(cut.count("Stick(Clone)"), 1u);
  const json* s = component(cut["Stick(Clone)"], "stick");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE((*s)["joint"].get<bool>());
  EXPECT_FALSE((*s)["stay"].get<bool>());
  EXPECT_EQ(component(cut["Stick(Clone)/torso"], "HingeJoint"), nullptr);

  auto after = play("laser_cuts_ragdoll.txt", "", 593);
  EXPECT_EQ(after.count("Stick(Clone)"), 0u);
  EXPECT_EQ(after.count("laserBeam1(Clone)"), 1u);
}

TEST(MachineScriptTest, ARagdollHeldAgainstTheRunningFanIsCutWhileHeld) {
  auto held = play("fan_holds_ragdoll.txt", "fan_cut.png", 255);
  ASSERT_EQ(held.count("Stick(Clone)"), 1u);
  const json* s = component(held["Stick(Clone)"], "stick");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE((*s)["joint"].get<bool>());
  EXPECT_EQ(component(held["Stick(Clone)/thighL"], "HingeJoint"), nullptr);
  const json* fan = component(held["ventilator1(Clone)/blades"], "Ventilator");
  ASSERT_NE(fan, nullptr);
  EXPECT_TRUE((*fan)["go"].get<bool>());
}

TEST(MachineScriptTest, ARagdollDraggedIntoTheWashingMachineComesOutLimp) {
  auto after = play("wash_ragdoll.txt", "", 698);
  ASSERT_EQ(after.count("Stick(Clone)"), 1u);
  const json* s = component(after["Stick(Clone)"], "stick");
  EXPECT_FALSE((*s)["stay"].get<bool>()) << "limp";
  EXPECT_TRUE((*s)["joint"].get<bool>()) << "and whole";
  EXPECT_FALSE((*component(after["wash1(Clone)"], "wash"))["washGo"].get<bool>());
  EXPECT_TRUE((*component(after["Main Camera"], "display"))["pressedInst"].is_null()) << "the drag ended";
  // Delete-all knows the machine, the swallowed ragdoll (gone) and the copy thrown out.
  const json& list = (*component(after["Main Camera"], "display"))["globalList"];
  ASSERT_EQ(list.size(), 3u) << list.dump();
  EXPECT_EQ(list[0], "wash1(Clone)");
  EXPECT_TRUE(list[1].is_null());
  EXPECT_EQ(list[2], "Stick(Clone)");
}

}  // namespace
