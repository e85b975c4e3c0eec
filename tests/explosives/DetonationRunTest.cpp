// The shipped detonation script played headless: from the press on the bomb to normal time
// coming back, checked in the end-of-run dump and the event log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/HeadlessRun.h"

namespace {

using nlohmann::json;

std::vector<json> readEvents(const std::string& file) {
  std::vector<json> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) events.push_back(json::parse(line));
  return events;
}

TEST(DetonationRunTest, TheDetonatorBlastsTheBombKillsOnceChainsTheBarrelAndTimeRecovers) {
  sbtest::HeadlessRun run(470);
  run.scriptFile(sbtest::shipped("scripts/bomb_detonation.txt"));
  run.options.events = run.dir.file("events.jsonl");
  ASSERT_EQ(run.run(), 0);
  const json dump = run.dump();
  EXPECT_FLOAT_EQ(dump["timeScale"].get<float>(), 1.0f);

  int ragdolls = 0;
  for (const json& o : dump["objects"]) {
    const std::string path = o["path"];
    EXPECT_NE(path, "bomb1(Clone)") << "the bomb is gone";
    if (path == "ControlCanvas/GlobalButtons/DetonateButton") {
      EXPECT_FALSE(o["active"].get<bool>());
    }
    if (path != "Stick(Clone)") continue;
    ++ragdolls;
    for (const json& c : o["components"]) {
      if (c["type"] == "stick") {
        EXPECT_FALSE(c["fields"]["stay"].get<bool>());
      }
    }
  }
  EXPECT_EQ(ragdolls, 2);

  double detonated = -1, barrel = -1;
  int deaths = 0;
  for (const json& e : readEvents(run.options.events)) {
    if (e["event"] == "blast" && e["row"] == "detonator1") detonated = e["time"];
    if (e["event"] == "blast" && e["row"] == "barrel" && e["source"] == "bure2(Clone)") barrel = e["time"];
    if (e["event"] == "death") ++deaths;
  }
  ASSERT_GE(detonated, 0) << "the button set the bomb off";
  EXPECT_EQ(deaths, 2) << "each ragdoll dies once";
  ASSERT_GT(barrel, detonated) << "the primed barrel went off by itself";
  // 0.2 s of game time, give or take a frame at a quarter speed.
  EXPECT_NEAR(barrel - detonated, 0.2, 0.02);
}

}  // namespace
