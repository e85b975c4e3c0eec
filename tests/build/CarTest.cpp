// The car of the shipped build script (a plank, two balls on motor hinges, a switch wired to
// both): it drives when switched on and stops when off; and the same car, saved to text and
// loaded into a fresh sandbox, comes back as it was and drives on as the one never saved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "build/BuildScript.h"
#include "common/HeadlessRun.h"
#include "platform/core/Camera.h"
#include "save/SceneCapture.h"
#include "save/SceneRestore.h"
#include "undo/UndoFixture.h"

namespace {

using nlohmann::json;

const json* object(const json& dump, const std::string& name) {
  for (const json& o : dump["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

float x(const json& dump, const std::string& name) {
  const json* o = object(dump, name);
  return o ? (*o)["position"][0].get<float>() : std::nanf("");
}

const json* bodyOf(const json& o) {
  for (const json& c : o["components"])
    if (c["type"] == "RigidBody") return &c;
  return nullptr;
}

TEST(CarTest, ScriptedCarDrivesWhenSwitchedOnAndStopsWhenOff) {
  sbtest::HeadlessRun run(560, {sbtest::shipped("scenes/menu.json"), sbtest::shipped("scenes/SampleScene.json")});
  run.scriptFile(sbtest::shipped("scripts/build_car.txt"));
  ASSERT_EQ(run.run(), 0);
  const json built = run.dump("build_car_built.json");
  const json on = run.dump("build_car_on.json");
  const json off = run.dump("build_car_off.json");

  ASSERT_EQ(built["connectors"].size(), 2u);
  for (const json& c : built["connectors"]) {
    EXPECT_EQ(c["kind"], "motor");
    EXPECT_EQ(c["first"], "Plank");
    EXPECT_TRUE(c["holding"].get<bool>());
    EXPECT_FALSE(c["motorOn"].get<bool>()) << "made off";
  }
  ASSERT_EQ(built["wires"].size(), 2u);
  EXPECT_EQ(built["wires"][0]["switch"], "Switch");
  EXPECT_EQ(built["wires"][0]["to"], "WheelL");
  EXPECT_EQ(built["wires"][1]["to"], "WheelR");

  // Off, the built car stands where it was made; switched on, it drives right with its wheels.
  EXPECT_NEAR(x(built, "Plank"), x(built, "WheelL") / 2 + x(built, "WheelR") / 2, 0.1f);
  for (const json& c : on["connectors"]) EXPECT_TRUE(c["motorOn"].get<bool>());
  for (const json& w : on["wires"]) EXPECT_TRUE(w["on"].get<bool>());
  const float driven = x(on, "Plank") - x(built, "Plank");
  EXPECT_GT(driven, 3) << "four seconds on drive it well to the right";
  EXPECT_NEAR(x(on, "WheelL") - x(on, "Plank"), x(built, "WheelL") - x(built, "Plank"), 0.15f) << "wheels kept on";

  // Off, the braked wheels stop it within two seconds.
  for (const json& c : off["connectors"]) EXPECT_FALSE(c["motorOn"].get<bool>());
  const json* plank = object(off, "Plank");
  ASSERT_NE(plank, nullptr);
  const json* body = bodyOf(*plank);
  ASSERT_NE(body, nullptr);
  EXPECT_LT(std::fabs((*body)["velocity"][0].get<float>()), 0.05f) << "stopped";
  EXPECT_LT(x(off, "Plank") - x(on, "Plank"), 2.5f) << "coasted only a little";
  EXPECT_TRUE(std::filesystem::exists(run.out("build_car_driving.png")));
}

// The same car in the test's own sandbox, made with the build commands the script uses.
struct Car : undotest::UndoSandbox {
  Car() {
    const sb::Camera& cam = *scene->mainCamera()->get<sb::Camera>();
    place("sandboxPlank", cam.screenToWorld({520, 585})).setName("Plank");
    place("sandboxBall", cam.screenToWorld({432, 610})).setName("WheelL");
    place("sandboxBall", cam.screenToWorld({608, 610})).setName("WheelR");
    place("switch1", cam.screenToWorld({355, 640})).setName("Switch");
    for (const std::vector<std::string>& line :
         {std::vector<std::string>{"connect", "motor", "Plank", "WheelL", "on=false"},
          {"connect", "motor", "Plank", "WheelR", "on=false"},
          {"wire", "Switch", "WheelL"},
          {"wire", "Switch", "WheelR"}})
      command(line);
  }
  void command(const std::vector<std::string>& line) {
    std::string error;
    EXPECT_TRUE(build::runBuildCommand(*scene, line[0], {line.begin() + 1, line.end()}, error)) << error;
  }
  // Six hundred frames: it settles, switched off, for six seconds and then drives for four,
  // so it is under way, well clear of the far wall, when it is saved.
  void settleAndDrive() {
    run(360);
    command({"switch", "Switch", "on"});
    run(240);
  }
};

// Every body of the items named `roots` in a dump, in order, with its pose and motion (a turn
// taken in one turn, as a save keeps it), then the connectors and wires without the names the
// items had and without whether a joint is made yet (a loaded one is made at the next step).
std::vector<double> physicsOf(const json& dump, const std::set<std::string>& roots) {
  std::vector<double> out;
  for (const json& o : dump["objects"]) {
    const std::string path = o["path"];
    const json* body = bodyOf(o);
    if (!body || !roots.count(path.substr(0, path.find('/')))) continue;
    for (double v : {o["position"][0].get<double>(), o["position"][1].get<double>(),
                     std::remainder(o["rotation"].get<double>(), 360.0), (*body)["velocity"][0].get<double>(),
                     (*body)["velocity"][1].get<double>(), (*body)["angularVelocity"].get<double>()})
      out.push_back(v);
  }
  for (const char* list : {"connectors", "wires"})
    for (json e : dump.value(list, json::array())) {
      for (const char* name : {"first", "second", "switch", "to", "holding"}) e.erase(name);
      for (const auto& [k, v] : e.items()) {
        if (v.is_number()) out.push_back(v.get<double>());
        else if (v.is_boolean()) out.push_back(v.get<bool>() ? 1 : 0);
        else if (v.is_array())
          for (const json& n : v) out.push_back(n.get<double>());
        else out.push_back(static_cast<double>(std::hash<std::string>{}(v.dump())));
      }
    }
  return out;
}

TEST(CarTest, SavedAndLoadedCarIsTheSameAndDrivesTheSame) {
  Car kept, saved;
  kept.settleAndDrive();
  saved.settleAndDrive();
  const std::string text = save::captureScene(*saved.scene).dump();

  savetest::Sandbox loaded;
  const save::RestoreReport report = save::restoreSceneText(*loaded.scene, text, "car save");
  ASSERT_TRUE(report.complete()) << report.summary();

  // Nothing has stepped since the load: every body and connector is where the save left it.
  const std::vector<double> before =
      physicsOf(app::StateDump::of(*saved.scene), {"Plank", "WheelL", "WheelR", "Switch"});
  const std::vector<double> after =
      physicsOf(app::StateDump::of(*loaded.scene), {"sandboxPlank(Clone)", "sandboxBall(Clone)", "switch1(Clone)"});
  ASSERT_EQ(before.size(), after.size());
  ASSERT_GT(before.size(), 4u * 6u);
  double worst = 0;
  for (std::size_t i = 0; i < before.size(); ++i) worst = std::max(worst, std::fabs(before[i] - after[i]));
  EXPECT_LE(worst, 1e-4) << "the most any number moved in the save and load";
  std::printf("car after 600 frames, saved and loaded: %zu numbers, the most one moved %.3g\n", before.size(), worst);
  loaded.run(1);
  const json loadedDump = app::StateDump::of(*loaded.scene);
  ASSERT_EQ(loadedDump["connectors"].size(), 2u);
  ASSERT_EQ(loadedDump["wires"].size(), 2u);
  for (const json& c : loadedDump["connectors"]) {
    EXPECT_TRUE(c["holding"].get<bool>());
    EXPECT_TRUE(c["motorOn"].get<bool>());
  }

  // Driven on, the loaded car keeps pace with the one that was never saved.
  const float start = kept.scene->find("Plank")->transform().position().x;
  kept.run(181);
  loaded.run(180);
  const float keptX = kept.scene->find("Plank")->transform().position().x;
  float loadedX = std::nanf("");
  const json driven = app::StateDump::of(*loaded.scene);
  for (const json& o : driven["objects"])
    if (o["name"] == "sandboxPlank(Clone)") loadedX = o["position"][0].get<float>();
  EXPECT_GT(keptX - start, 2) << "still driving";
  EXPECT_NEAR(loadedX, keptX, 0.05f * (keptX - start));
}

}  // namespace
