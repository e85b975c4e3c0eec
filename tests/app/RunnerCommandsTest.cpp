// The runner's commands that reach into the game (set, spawn, wheel, press and drag), its event
// log and a run that plays a phone, each through a whole headless run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "common/HeadlessRun.h"
#include "common/LogCapture.h"
#include "platform/ads/AdFakes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/services/PlatformIdentity.h"
#include "sandbox/StoreSettings.h"

namespace {

using nlohmann::json;
using sbtest::componentFields;

const std::vector<std::filesystem::path> kDemo = {sbtest::shipped("scenes/demo.json")};
const std::vector<std::filesystem::path> kSandbox = {sbtest::shipped("scenes/SampleScene.json")};

// Demo camera at (0, 2) showing 10 units of height: 72 pixels a unit about (640, 360).
sb::Vec2 demoWorld(float x, float y) { return {(x - 640) / 72, 2 + (360 - y) / 72}; }
// Sandbox camera at (0, 0), half-height 6.5 on a 720-pixel screen.
sb::Vec2 sandboxWorld(float x, float y) { return {(x - 640) * 6.5f / 360, (360 - y) * 6.5f / 360}; }

sb::Vec2 positionOf(const json& object) { return {object["position"][0].get<float>(), object["position"][1].get<float>()}; }

std::vector<json> readEvents(const std::string& path) {
  std::vector<json> out;
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  for (std::string line; std::getline(in, line);) {
    json e = json::parse(line, nullptr, false);
    EXPECT_FALSE(e.is_discarded()) << "not JSON: " << line;
    EXPECT_TRUE(e.contains("frame") && e.contains("time") && e.contains("event")) << line;
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<json> eventsOf(const std::vector<json>& all, const std::string& kind) {
  std::vector<json> out;
  for (const json& e : all)
    if (e["event"] == kind) out.push_back(e);
  return out;
}

TEST(RunnerCommandsTest, SetChangesFieldsAsContentWouldWriteThem) {
  sbtest::HeadlessRun run(2, kDemo);
  run.script(
      "set Crate1 RigidBody.mass 5\n"
      "set \"Main Camera\" Camera.halfHeight 8\n"
      "set Spawner DemoSpawner.prefab @ball\n"
      "set Crate2 SpriteRenderer.sprite ball\n");
  ASSERT_EQ(run.run(), 0);
  auto objects = sbtest::objectsByPath(run.dump());
  EXPECT_FLOAT_EQ((*componentFields(objects["Crate1"], "RigidBody"))["mass"].get<float>(), 5);
  EXPECT_FLOAT_EQ((*componentFields(objects["Main Camera"], "Camera"))["halfHeight"].get<float>(), 8);
  EXPECT_EQ((*componentFields(objects["Spawner"], "DemoSpawner"))["prefab"], "ball");
  EXPECT_EQ((*componentFields(objects["Crate2"], "SpriteRenderer"))["sprite"], "ball");
}

// What `set` changes in a body reaches the live body at once, and a set transform teleports.
// In the demo, Ball2 starts 6 units above the ground: left alone it falls about 0.55 in a
// run of 20 frames (a third of a second).
TEST(RunnerCommandsTest, SetReachesTheLiveBodyAtOnce) {
  using Objects = std::map<std::string, json>;
  auto motion = [](const json& object, const char* key) {
    for (const json& c : object["components"])
      if (c["type"] == "RigidBody") return c[key];
    return json();
  };
  struct Case {
    const char* script;
    std::function<void(Objects&)> check;
    int frames = 20;
  };
  const Case cases[] = {
      {"set Ball2 RigidBody.gravityScale 0", [](Objects& o) { EXPECT_NEAR(positionOf(o["Ball2"]).y, 4, 0.01f); }},
      {"set Ball2 RigidBody.drag 100", [](Objects& o) { EXPECT_GT(positionOf(o["Ball2"]).y, 3.9f); }},
      {"set Ball2 RigidBody.kinematic true", [](Objects& o) { EXPECT_NEAR(positionOf(o["Ball2"]).y, 4, 1e-4f); }},
      {"set Ball2 RigidBody.velocity [3, 0]",
       [](Objects& o) {
         EXPECT_NEAR(positionOf(o["Ball2"]).x, 4.5f, 0.1f);
         EXPECT_NEAR(positionOf(o["Ball2"]).y, 3.45f, 0.1f) << "still falling";
       }},
      {"set Ball2 RigidBody.angularVelocity -360",
       [&motion](Objects& o) {
         EXPECT_NEAR(o["Ball2"]["rotation"].get<float>(), -120, 8);
         EXPECT_NEAR(motion(o["Ball2"], "angularVelocity").get<float>(), -360, 10);
       }},
      {"set Ball2 Transform.position [-5, 6]",
       [](Objects& o) {
         EXPECT_NEAR(positionOf(o["Ball2"]).x, -5, 1e-3f);
         EXPECT_NEAR(positionOf(o["Ball2"]).y, 5.45f, 0.1f) << "falls from where it was put";
       }},
      {"set Crate2 Transform.rotation 90",
       [](Objects& o) { EXPECT_NEAR(o["Crate2"]["rotation"].get<float>(), 90, 0.5f); }},
      // A crate made a trigger falls through the ground (its top at -2) instead of landing.
      {"set Crate1 Collider.isTrigger true", [](Objects& o) { EXPECT_LT(positionOf(o["Crate1"]).y, -3); }, 70},
      // Ball1 made heavy is a wall for Ball2 rolled into it: Ball2 comes back. Had Ball1 kept its
      // mass of 1, the heavier Ball2 would push on through it.
      {"set Ball1 RigidBody.gravityScale 0\nset Ball2 RigidBody.gravityScale 0\n"
       "set Ball1 Transform.position [0, 5]\nset Ball2 Transform.position [2, 5]\n"
       "set Ball2 RigidBody.velocity [-4, 0]\nset Ball1 RigidBody.mass 1000",
       [&motion](Objects& o) {
         EXPECT_GT(motion(o["Ball2"], "velocity")[0].get<float>(), 0.5f) << "bounced back";
         EXPECT_NEAR(positionOf(o["Ball1"]).x, 0, 0.05f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    sbtest::HeadlessRun run(c.frames, kDemo);
    run.script(std::string(c.script) + "\n");
    ASSERT_EQ(run.run(), 0);
    auto objects = sbtest::objectsByPath(run.dump());
    c.check(objects);
  }
}

// A refused set or spawn stops the script with its line and the loader's reason, fails the
// run, and leaves the fields as they were.
TEST(RunnerCommandsTest, RefusedSetOrSpawnNamesTheLineAndTheReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"set Nobody RigidBody.mass 5", "set Nobody RigidBody.mass: no active object named \"Nobody\""},
      {"set Crate1 Camera.halfHeight 5", "Crate1 has no Camera component"},
      {"set Crate1 RigidBody.weight 5", "RigidBody.weight: unknown field"},
      {"set Crate1 RigidBody.mass heavy", "RigidBody.mass: expected a number"},
      {"set Crate1 SpriteRenderer.sprite nosuchsprite", "SpriteRenderer.sprite: no sprite named \"nosuchsprite\""},
      {"set Spawner DemoSpawner.prefab @nothing", "DemoSpawner.prefab: \"@nothing\" names no template"},
      {"set Crate1 Transform.position [1]", "Transform.position: expected [x, y] or [x, y, z]"},
      {"set Crate1 Transform.rotation 1e9", "Transform.rotation: 1e+09 is outside -1e+06 to 1e+06"},
      {"set Crate1 Transform.scale [2, 2]", "Transform.scale: unknown field (position and rotation can be set)"},
      {"set Crate1 RigidBody.velocity fast", "RigidBody.velocity: expected [x, y]"},
      {"set Sky RigidBody.velocity [1, 0]", "Sky has no RigidBody component"},
      {"press Crate1/lid", "no active object named \"Crate1/lid\""},
      {"spawn nothing 640 360", "spawn nothing: no template named \"nothing\""},
  };
  for (const auto& [line, reason] : cases) {
    SCOPED_TRACE(line);
    sbtest::LogCapture log;
    sbtest::HeadlessRun run(3, kDemo);
    run.script(std::string("wait 1\n") + line + "\n");
    EXPECT_EQ(run.run(), 1);
    EXPECT_TRUE(log.has({"script line 2: ", reason})) << ::testing::PrintToString(log.lines());
    auto objects = sbtest::objectsByPath(run.dump());
    EXPECT_FLOAT_EQ((*componentFields(objects["Crate1"], "RigidBody"))["mass"].get<float>(), 2);
    EXPECT_EQ((*componentFields(objects["Crate1"], "SpriteRenderer"))["sprite"], "crate");
    EXPECT_EQ((*componentFields(objects["Spawner"], "DemoSpawner"))["prefab"], "crate");
  }
}

TEST(RunnerCommandsTest, SpawnPlacesAnItemAsTheInventoryDoes) {
  sbtest::HeadlessRun run(5, kSandbox);
  run.script("spawn sandboxCrate 640 200 as Box\nspawn sandboxBall 900 200\nwait 1\ndump spawned.json\n");
  ASSERT_EQ(run.run(), 0);
  auto objects = sbtest::objectsByPath(run.dump("spawned.json"));
  ASSERT_TRUE(objects.count("Box"));
  ASSERT_TRUE(objects.count("sandboxBall(Clone)"));
  EXPECT_EQ(objects["Box"]["activeInHierarchy"], true);
  const sb::Vec2 box = positionOf(objects["Box"]), at = sandboxWorld(640, 200);
  EXPECT_NEAR(box.x, at.x, 0.05f);
  EXPECT_NEAR(box.y, at.y, 0.1f) << "one frame of falling at most";
  EXPECT_FLOAT_EQ(objects["Box"]["position"][2].get<float>(), 100);
  const json* d = componentFields(objects["Main Camera"], "display");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ((*d)["globalList"], json::array({"Box", "sandboxBall(Clone)"})) << "listed for delete-all";
}

// Keeps the name its object has when it wakes, for the dump to show.
class NameAtWake : public sb::Component {
 public:
  static constexpr const char* kTypeName = "NameAtWake";
  std::string seen;
  static void reflect(sb::Fields<NameAtWake>& f) { f.add("seen", &NameAtWake::seen); }
  void awake() override { seen = object().name(); }
};

TEST(RunnerCommandsTest, SpawnAsNameWakesTheCopyUnderThatName) {
  namespace fs = std::filesystem;
  sb::TypeRegistry::add<NameAtWake>();
  sbtest::HeadlessRun run(3, kSandbox);
  // The shipped templates beside one of the test's own (copied: the catalog does not follow
  // linked folders).
  const fs::path templates = fs::path(run.options.contentDir) / "templates";
  fs::remove(templates);
  fs::copy(sbtest::shipped("templates"), templates, fs::copy_options::recursive);
  fs::create_directories(templates / "probe");
  std::ofstream(templates / "probe" / "namer.json") << R"({"name": "namer", "components": [{"type": "NameAtWake"}]})";
  run.script("spawn namer 640 200 as Renamed\nspawn namer 800 200\nwait 1\n");
  ASSERT_EQ(run.run(), 0);
  auto objects = sbtest::objectsByPath(run.dump());
  ASSERT_TRUE(objects.count("Renamed") && objects.count("namer(Clone)"));
  EXPECT_EQ((*componentFields(objects["Renamed"], "NameAtWake"))["seen"], "Renamed");
  EXPECT_EQ((*componentFields(objects["namer(Clone)"], "NameAtWake"))["seen"], "namer(Clone)");
}

// A second finger taps delete-all (its button at the left edge, about 58, 453) while the first
// still drags a crate: the crate is deleted, as on a phone. The crate is grabbed the frame it
// appears, before it has fallen away from under the finger.
TEST(RunnerCommandsTest, SecondFingerTapsDeleteAllWhileTheFirstDragsAnItem) {
  sbtest::HeadlessRun run(30, kSandbox);
  run.script(
      "spawn sandboxCrate 640 300 as Box\ntouch begin 1 640 300\nwait 2\ntouch move 1 700 280\nwait 5\n"
      "dump held.json\ntouch begin 2 58 453\nwait 2\ntouch end 2 58 453\nwait 2\ndump tapped.json\n"
      "touch end 1 700 280\nwait 1\n");
  ASSERT_EQ(run.run(), 0);
  auto held = sbtest::objectsByPath(run.dump("held.json"));
  ASSERT_TRUE(held.count("Box"));
  EXPECT_LT(sb::distance(positionOf(held["Box"]), sandboxWorld(700, 280)), 1.0f) << "the first finger drags it";
  EXPECT_FALSE(sbtest::objectsByPath(run.dump("tapped.json")).count("Box"));
}

TEST(RunnerCommandsTest, WheelZoomsTheSandboxCamera) {
  sbtest::HeadlessRun run(4, kSandbox);
  run.script("move 300 400\nwait 1\nwheel 2\nwait 1\n");
  ASSERT_EQ(run.run(), 0);
  auto objects = sbtest::objectsByPath(run.dump());
  EXPECT_LT((*componentFields(objects["Main Camera"], "Camera"))["halfHeight"].get<float>(), 6.4f);
}

// The press is seen on the crate, so the move after it carries the crate up to the pointer;
// the demo's dragger logs the pick-up and the let-go as the sandbox does.
TEST(RunnerCommandsTest, MoveAfterPressDragsWhatWasPressed) {
  sbtest::HeadlessRun run(40, kDemo);
  run.options.events = run.dir.file("events.jsonl");
  run.script("wait 10\npress Crate1\nmove 900 150\nwait 25\ndump held.json\nup 900 150\n");
  ASSERT_EQ(run.run(), 0);
  const sb::Vec2 crate = positionOf(sbtest::objectsByPath(run.dump("held.json"))["Crate1"]);
  const sb::Vec2 target = demoWorld(900, 150);
  EXPECT_LT(sb::distance(crate, target), 1.0f) << crate.x << ", " << crate.y;
  const std::vector<json> events = readEvents(run.options.events);
  const auto grabs = eventsOf(events, "grab"), releases = eventsOf(events, "release");
  ASSERT_EQ(grabs.size(), 1u);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(grabs[0]["item"], "Crate1");
  EXPECT_FALSE(grabs[0].contains("part"));
  EXPECT_EQ(releases[0]["item"], "Crate1");
  EXPECT_NEAR(releases[0]["point"][0].get<float>(), target.x, 0.01f);
}

// A press or a drag may name a part inside an item by its dump path; the event log says what
// the pointer picked up and where it let go.
TEST(RunnerCommandsTest, DragTakesAPathInsideAnItemAndTheLogTellsThePickUpAndTheLetGo) {
  sbtest::HeadlessRun run(80, kSandbox);
  run.options.events = run.dir.file("events.jsonl");
  run.script(
      "spawn Stick 640 450\nspawn Stick 400 450 as Other\nwait 40\n"
      "drag \"Stick(Clone)/torso\" 900 250 10\nwait 1\npress Other/torso\nup 300 300\n");
  ASSERT_EQ(run.run(), 0);
  const std::vector<json> events = readEvents(run.options.events);
  const auto grabs = eventsOf(events, "grab"), releases = eventsOf(events, "release");
  ASSERT_EQ(grabs.size(), 2u);
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(grabs[0]["item"], "Stick(Clone)");
  EXPECT_EQ(grabs[0]["part"], "torso");
  EXPECT_EQ(releases[0]["item"], "Stick(Clone)");
  EXPECT_LT(releases[0]["frame"].get<int>() - grabs[0]["frame"].get<int>(), 13);
  const sb::Vec2 letGo{releases[0]["point"][0].get<float>(), releases[0]["point"][1].get<float>()};
  EXPECT_LT(sb::distance(letGo, sandboxWorld(900, 250)), 0.05f);
  EXPECT_EQ(grabs[1]["item"], "Other");
  EXPECT_EQ(grabs[1]["part"], "torso");
  auto objects = sbtest::objectsByPath(run.dump());
  EXPECT_GT(positionOf(objects["Stick(Clone)/torso"]).x, sandboxWorld(640, 0).x + 2) << "dragged to the right";
}

// The dump tells which item each global button acts on: a pressed bomb becomes the
// detonator's, a pressed fan the fan switch's, and the fan's press hides the detonator but
// leaves it its bomb.
TEST(RunnerCommandsTest, DumpShowsWhatEachGlobalButtonActsOn) {
  sbtest::HeadlessRun run(60, kSandbox);
  run.script(
      "spawn bomb1 500 500\nspawn ventilator1 800 500\nwait 30\ndump before.json\n"
      "press bomb1(Clone)\nup 500 500\nwait 1\ndump bomb.json\npress ventilator1(Clone)\nup 800 500\nwait 1\n");
  ASSERT_EQ(run.run(), 0);
  const json before = run.dump("before.json")["globalButtons"];
  ASSERT_EQ(before.size(), 14u);
  for (const auto& [button, state] : before.items()) {
    EXPECT_TRUE(state["item"].is_null()) << button;
    EXPECT_EQ(state["shown"], false) << button;
  }
  const json bomb = run.dump("bomb.json")["globalButtons"];
  EXPECT_EQ(bomb["detonateButton"]["item"], "bomb1(Clone)");
  EXPECT_EQ(bomb["detonateButton"]["shown"], true);
  EXPECT_TRUE(bomb["ventilatorButton"]["item"].is_null());
  const json fan = run.dump()["globalButtons"];
  EXPECT_EQ(fan["ventilatorButton"]["item"], "ventilator1(Clone)");
  EXPECT_EQ(fan["ventilatorButton"]["shown"], true);
  EXPECT_EQ(fan["detonateButton"]["item"], "bomb1(Clone)");
  EXPECT_EQ(fan["detonateButton"]["shown"], false);
}

// A barrel primed to go off at once next to a ragdoll: the blast and the death it causes are
// logged at the frame they happen in, which the dump taken right after shows, and name the
// barrel as their source.
TEST(RunnerCommandsTest, EventLogHasTheBlastAndTheDeathAtTheirFrame) {
  sbtest::HeadlessRun run(70, kSandbox);
  run.options.events = run.dir.file("events.jsonl");
  run.script(
      "spawn Stick 640 450\n"
      "spawn oilBure 760 600\n"
      "wait 60\n"
      "set \"oilBure(Clone)\" bureExplode.timer 1\n"
      "set \"oilBure(Clone)\" bureExplode.exp 1\n"
      "wait 1\n"
      "dump blast.json\n");
  ASSERT_EQ(run.run(), 0);
  const std::vector<json> events = readEvents(run.options.events);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front()["event"], "sceneLoad");
  EXPECT_EQ(events.front()["scene"], "SampleScene");

  const auto spawns = eventsOf(events, "spawn");
  ASSERT_GE(spawns.size(), 2u);
  EXPECT_EQ(spawns[0]["name"], "Stick(Clone)");
  EXPECT_EQ(spawns[1]["name"], "oilBure(Clone)");

  const json blastDump = run.dump("blast.json");
  ASSERT_EQ(blastDump["frame"], 61);
  const auto blasts = eventsOf(events, "blast");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]["frame"], 61);
  EXPECT_NEAR(blasts[0]["time"].get<double>(), 61.0 / 60, 1e-4);
  EXPECT_EQ(blasts[0]["row"], "barrel");
  EXPECT_EQ(blasts[0]["source"], "oilBure(Clone)");
  EXPECT_NEAR(blasts[0]["point"][0].get<float>(), sandboxWorld(760, 0).x, 0.3f);

  const auto deaths = eventsOf(events, "death");
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0]["frame"], 61);
  EXPECT_EQ(deaths[0]["ragdoll"], "Stick(Clone)");
  EXPECT_EQ(deaths[0]["source"], "oilBure(Clone)");
  auto atBlast = sbtest::objectsByPath(blastDump);
  const json* ragdoll = componentFields(atBlast["Stick(Clone)"], "stick");
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_EQ((*ragdoll)["stay"], false);

  bool blastSound = false;
  for (const json& s : eventsOf(events, "sound")) blastSound = blastSound || (s["frame"] == 61 && s["player"] == "oilBure(Clone)");
  EXPECT_TRUE(blastSound) << "the barrel's own sound starts with the blast";
}

// An Android run: the banner is hidden while the view's lower edge is above the line and shown
// when it drops below; once the ad timer has run out, the next inventory tap shows the loaded
// interstitial and asks for the next one. What the run changed is put back afterwards.
TEST(RunnerCommandsTest, AndroidRunPlaysTheBannerRuleAndTheAdCheck) {
  sbtest::HeadlessRun run(20, kSandbox);
  run.options.platform = sb::PlatformKind::Android;
  run.script(
      "wait 3\n"
      "dump start.json\n"
      "set \"Main Camera\" Camera.halfHeight 8\n"
      "wait 2\n"
      "dump zoomed.json\n"
      "set \"Main Camera\" display.adTimer 49.99\n"
      "wait 2\n"
      "tap Page2\n"
      "wait 1\n");
  ASSERT_EQ(run.run(), 0);
  EXPECT_EQ(sb::currentPlatform(), sb::PlatformKind::Other);
  EXPECT_EQ(sb::AdFakes::state(), nullptr);

  const json start = run.dump("start.json");
  EXPECT_EQ(start["ads"]["first"]["banner"]["made"], true);
  EXPECT_EQ(start["ads"]["first"]["banner"]["shown"], false) << "lower edge at -6.5, above -7.53";
  EXPECT_EQ(start["ads"]["second"]["keySet"], true);
  EXPECT_EQ(run.dump("zoomed.json")["ads"]["first"]["banner"]["shown"], true) << "lower edge at -8";

  const json end = run.dump();
  const json& first = end["ads"]["first"]["interstitials"];
  EXPECT_EQ(first["shown"], 1);
  EXPECT_EQ(first["requested"], 2) << "the first load and the one after the show";
  auto endObjects = sbtest::objectsByPath(end);
  const json* d = componentFields(endObjects["Main Camera"], "display");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ((*d)["adReady"], false);
  EXPECT_EQ((*d)["globalGame"], sandbox::kStorePageAndroid);
  EXPECT_EQ(end["ads"]["second"]["interstitials"]["shown"], 0) << "the first SDK had one loaded";
}

TEST(RunnerCommandsTest, PlatformPicksTheStoreAddressAndTheAds) {
  struct Case {
    sb::PlatformKind platform;
    bool ads;
    std::string store;
  };
  const Case cases[] = {{sb::PlatformKind::IPhone, true, sandbox::kStorePageIphone},
                        {sb::PlatformKind::Other, false, sandbox::kStorePageAndroid}};
  for (const Case& c : cases) {
    sbtest::HeadlessRun run(2, kSandbox);
    run.options.platform = c.platform;
    ASSERT_EQ(run.run(), 0);
    const json dump = run.dump();
    EXPECT_EQ(dump["ads"]["first"]["banner"]["made"], c.ads) << c.store;
    auto objects = sbtest::objectsByPath(dump);
    const json* d = componentFields(objects["Main Camera"], "display");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ((*d)["globalGame"], c.store);
  }
  // Without --platform there is nothing to report.
  sbtest::HeadlessRun plain(1, kSandbox);
  ASSERT_EQ(plain.run(), 0);
  EXPECT_FALSE(plain.dump().contains("ads"));
}

// Bodies report their motion, sound players what they play, the clock its scale and step.
TEST(RunnerCommandsTest, DumpShowsMotionSoundAndTheClock) {
  sbtest::HeadlessRun run(12, kSandbox);
  run.script("spawn sandboxBall 640 100\ntap Page2\nwait 5\ntap SlotStick\n");
  ASSERT_EQ(run.run(), 0);
  const json dump = run.dump();
  EXPECT_FLOAT_EQ(dump["timeScale"].get<float>(), 1);
  EXPECT_FLOAT_EQ(dump["fixedDeltaTime"].get<float>(), 0.02f);
  auto objects = sbtest::objectsByPath(dump);
  const json& ball = objects["sandboxBall(Clone)"]["components"];
  bool moving = false;
  for (const json& c : ball)
    if (c["type"] == "RigidBody") moving = c["velocity"][1].get<float>() < -0.5f && c.contains("angularVelocity");
  EXPECT_TRUE(moving) << "falling";
  bool swish = false;
  for (const json& c : objects["Main Camera"]["components"])
    if (c["type"] == "SoundPlayer") swish = c["playing"] == true && !c["clip"].get<std::string>().empty();
  EXPECT_TRUE(swish) << "the slot's swish plays on the controller's player";
}

}  // namespace
