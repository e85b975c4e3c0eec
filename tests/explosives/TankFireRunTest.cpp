// A player's tank against a man standing in front of it, played headless on the shipped content:
// the tank and the ragdoll spawned, left to come to rest on the ground, the tank pressed and its
// button tapped. The shot must leave at the man's height, not over his head.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/HeadlessRun.h"

namespace {

using nlohmann::json;

struct Case {
  const char* tank;
  const char* button;
  float distance;  // from the tank's origin to the man, in units
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.tank << " at " << c.distance; }

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.tank) + "_at_" + std::to_string(static_cast<int>(info.param.distance));
}

struct TankFireRunTest : ::testing::TestWithParam<Case> {};

// Headless screen 1280 x 720, camera at (0, 0): 55.4 pixels a unit, world (x, y) at screen
// (640 + 55.4 x, 360 - 55.4 y); the ground's top is at y = -5.6.
int screenX(float x) { return static_cast<int>(640 + 55.4f * x); }
int screenY(float y) { return static_cast<int>(360 - 55.4f * y); }

TEST_P(TankFireRunTest, TheShotKillsAManStandingInFrontOfTheTank) {
  const Case& c = GetParam();
  const float tankX = 4;
  std::ostringstream script;
  script << "wait 20\ntap PlayButton\nwait 30\n"
         << "spawn " << c.tank << " " << screenX(tankX) << " " << screenY(-3.5f) << "\n"
         << "spawn Stick " << screenX(tankX - c.distance) << " " << screenY(-3.5f) << "\n"
         << "wait 200\n"
         << "press \"" << c.tank << "(Clone)\"\nwait 3\n"
         << "up " << screenX(tankX) << " " << screenY(-5) << "\nwait 10\n"
         << "tap " << c.button << "\nwait 90\n";
  sbtest::HeadlessRun run(400);
  run.script(script.str());
  run.options.events = run.dir.file("events.jsonl");
  ASSERT_EQ(run.run(), 0);

  int shots = 0, deaths = 0;
  std::ifstream in(run.options.events);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    const json e = json::parse(line);
    if (e["event"] == "spawn" && e["name"].get<std::string>().rfind("bullet_", 0) == 0) ++shots;
    if (e["event"] == "death" && e["ragdoll"] == "Stick(Clone)") {
      ++deaths;
      EXPECT_EQ(e["source"], std::string(c.tank) + "(Clone)");
    }
  }
  ASSERT_GE(shots, 1) << "the button fired";
  EXPECT_EQ(deaths, 1) << "the man standing " << c.distance << " units in front was hit";
}

INSTANTIATE_TEST_SUITE_P(EachTankAtAFewDistances, TankFireRunTest,
                         ::testing::Values(Case{"tenk3", "TenkButton", 4}, Case{"tenk3", "TenkButton", 7},
                                           Case{"tenk3", "TenkButton", 10},
                                           Case{"tenk2", "TenkMitraljezacButton", 4},
                                           Case{"tenk2", "TenkMitraljezacButton", 7},
                                           Case{"tenk2", "TenkMitraljezacButton", 10}),
                         caseName);

}  // namespace
