// The movers' and props' templates as the game loads them, and the three shipped scripts run
// headless in their own scenes.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "MoversFixture.h"
#include "app/App.h"
#include "game/ComponentTypes.h"
#include "machines/Auto.h"
#include "machines/traka.h"
#include "platform/content/AssetNames.h"
#include "platform/content/ContentLoader.h"
#include "common/TempDir.h"
#include "sandbox/ThingInfo.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct MoversContentTest : mvtest::MoversFixture {
  sb::AssetNames assets = sb::AssetNames::scan(STICKBOX_CONTENT_DIR);
  sb::ContentLoader loader{scene};

  void SetUp() override {
    MoversFixture::SetUp();
    game::registerAllComponents();
    loader.checkAssets(&assets);
    const fs::path dir = fs::path(STICKBOX_CONTENT_DIR) / "templates" / "movers";
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".json") loader.addTemplateFile(e.path().string());
    ASSERT_TRUE(loader.finish());
    sb::Object& ground = scene.createObject("Ground");
    ground.transform().setPosition(sb::Vec2{0, -5});
    ground.add<sb::Collider>().setBox({60, 2});
  }
  sb::Object* spawn(const char* name, sb::Vec2 at) {
    sb::Object* copy = scene.spawn(loader.findTemplate(name), at, 0);
    if (copy) copy->setActive(true);
    return copy;
  }
};

TEST_F(MoversContentTest, EveryItemIsListedPressableAndSettlesOnTheGround) {
  const char* items[] = {"magnet1", "truba1", "traka1", "skakaonica1", "bus1", "buldozer1",
                         "plane1", "atm1", "lavaBucket1", "zvucnik1", "lampa1"};
  for (const char* name : items) {
    SCOPED_TRACE(name);
    const sb::Object* t = loader.findTemplate(name);
    ASSERT_NE(t, nullptr);
    const auto* info = t->get<ThingInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_GE(info->order, 800);
    EXPECT_LT(info->order, 900);
    EXPECT_FALSE(t->getInChildren<stickPress>().empty());
  }
  EXPECT_NE(loader.findTemplate("money"), nullptr);
  // Every item dropped side by side comes to rest whole: nothing falls through the ground.
  float x = -25;
  for (const char* name : items) {
    if (std::string(name) == "plane1") continue;  // flies
    sb::Object* o = spawn(name, {x, -2});
    ASSERT_NE(o, nullptr) << name;
    x += 4.5f;
  }
  seconds(3);
  for (sb::Object* o : scene.roots())
    for (auto* body : o->getInChildren<sb::RigidBody>())
      EXPECT_GT(body->position().y, -4.2f) << o->name() << "/" << body->object().name();
}

TEST_F(MoversContentTest, BusWheelsTurnWhileItDrives) {
  sb::Object* bus = spawn("bus1", {0, -3});
  ASSERT_EQ(bus->name(), "bus1(Clone)");
  seconds(1);
  bus->get<Auto>()->go = true;
  seconds(1);
  EXPECT_LT(bus->get<sb::RigidBody>()->velocity().x, -2);
  for (int i = 0; i < bus->childCount(); ++i)
    EXPECT_GT(bus->child(i)->get<sb::RigidBody>()->angularVelocity(), 90) << i;  // rolling left
}

TEST_F(MoversContentTest, ConveyorCarriesACrateToTheRight) {
  sb::Object* belt = spawn("traka1", {0, -3.6f});
  seconds(0.5);
  EXPECT_EQ(belt->getInChildren<traka>().size(), 6u);
  sb::Object& crate = scene.createObject("crate");
  crate.transform().setPosition(sb::Vec2{-1.5f, -2.6f});
  crate.add<sb::RigidBody>().setMass(2);
  crate.add<sb::Collider>().setBox({0.6f, 0.6f});
  seconds(1);
  EXPECT_GT(crate.transform().position().x, -0.3f);
}

// The shipped scripts in the movers' scenes, stopped at one of their screenshots: the run
// lasts as many frames as the script waits up to that line, and the dump shows that moment.
struct MoversScriptTest : ::testing::Test {
  sbtest::TempDir dir;

  std::string content() {
    const fs::path shipped = STICKBOX_CONTENT_DIR;
    const fs::path root = fs::path(dir.path()) / "content";
    fs::create_directories(root);
    for (const char* part : {"sprites", "sounds", "templates", "layers.json"}) fs::create_symlink(shipped / part, root / part);
    fs::create_symlink(fs::path(STICKBOX_TESTS_DIR) / "movers" / "scenes", root / "scenes");
    return root.string();
  }
  // The script's waits and presses (a frame each) up to the line naming `until` (these scripts
  // use no tap, key or drag).
  static int framesUntil(const fs::path& script, const std::string& until) {
    std::ifstream in(script);
    EXPECT_TRUE(in) << script;
    int frames = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("wait ", 0) == 0) frames += std::stoi(line.substr(5));
      if (line.rfind("press ", 0) == 0) ++frames;
      if (line.find(until) != std::string::npos) return frames;
    }
    ADD_FAILURE() << until << " is not in " << script;
    return frames;
  }
  std::map<std::string, json> runUntil(const std::string& name, const std::string& until) {
    const fs::path script = fs::path(STICKBOX_CONTENT_DIR) / "scripts" / name;
    app::Options o;
    o.mode = app::Options::Mode::Headless;
    o.frames = framesUntil(script, until);
    o.contentDir = content();
    o.script = script.string();
    o.dump = dir.path() + "/state.json";
    o.dataDir = dir.path() + "/data";
    // The script's own screenshots land in the working folder.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    EXPECT_EQ(app::App(std::chrono::steady_clock::now()).run(o), 0);
    fs::current_path(cwd);
    std::ifstream in(o.dump);
    const json dump = json::parse(in);
    std::map<std::string, json> out;
    for (const auto& e : dump["objects"]) out[e["path"]] = e;
    return out;
  }
  static const json* fields(const std::map<std::string, json>& objects, const std::string& path, const std::string& type) {
    auto it = objects.find(path);
    if (it == objects.end()) return nullptr;
    for (const auto& c : it->second["components"])
      if (c["type"] == type) return &c["fields"];
    return nullptr;
  }
};

TEST_F(MoversScriptTest, TrampolineBouncesTheDroppedRagdollAndKeepsItWhole) {
  auto objects = runUntil("movers_trampoline.txt", "movers_trampoline_bounce.png");
  const json* bed = fields(objects, "skakaonica1(Clone)", "SpriteRenderer");
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ((*bed)["sprite"], "skakaonica1_pressed");
  const json* ragdoll = fields(objects, "Stick(Clone)", "stick");
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_EQ((*ragdoll)["joint"], true);
  EXPECT_EQ((*ragdoll)["stay"], true);
}

TEST_F(MoversScriptTest, RollersCarryTheRagdollIntoTheLava) {
  auto objects = runUntil("movers_conveyor.txt", "movers_conveyor_in_lava.png");
  const json* ragdoll = fields(objects, "Stick(Clone)", "stick");
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_EQ((*ragdoll)["joint"], false);
  EXPECT_EQ((*ragdoll)["timer"], true);
  // It went in at the bucket, not off the far end of the rollers.
  const float x = objects["Stick(Clone)/torso"]["position"][0];
  EXPECT_GT(x, 1.0f);
  EXPECT_LT(x, 3.5f);
}

// With the runner's seed 0 the plane sets off to the left; by the second screenshot it has
// met the wall "Zid2" and flies right, facing right.
TEST_F(MoversScriptTest, PlaneTurnsAtTheWall) {
  auto objects = runUntil("movers_plane.txt", "movers_plane_turned.png");
  const json* plane = fields(objects, "plane1(Clone)", "Plane");
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ((*plane)["side"], 1);
  EXPECT_GT(objects["plane1(Clone)"]["scale"][0].get<float>(), 0);
  EXPECT_GT(objects["plane1(Clone)"]["position"][0].get<float>(), -25);
}

}  // namespace
