#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/ComponentTypes.h"
#include "app/ContentCheck.h"
#include "platform/content/TempDir.h"
#include "platform/core/Math.h"
#include "platform/services/ImageDecoder.h"

using ::testing::HasSubstr;

namespace {

nlohmann::json readJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

// A content folder that shares the shipped templates, sprites and sounds but lists only the demo
// scene, so the demo runs as the first scene.
std::string demoContent(const sbtest::TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path shipped = STICKBOX_CONTENT_DIR;
  const fs::path root = fs::path(dir.path()) / "content";
  fs::create_directories(root / "scenes");
  for (const char* part : {"sprites", "sounds", "templates", "layers.json"}) fs::create_symlink(shipped / part, root / part);
  fs::create_symlink(shipped / "scenes" / "demo.json", root / "scenes" / "demo.json");
  std::ofstream(root / "scenes" / "scenes.json") << R"({"scenes": ["demo.json"]})";
  return root.string();
}

// The demo scene run headless for three seconds: the dump lists its objects, and the bodies
// have fallen onto the ground and stopped there.
TEST(HeadlessRunTest, DemoSceneDumpShowsBodiesRestingOnTheGround) {
  sbtest::TempDir dir;
  app::Options o;
  o.mode = app::Options::Mode::Headless;
  o.frames = 180;
  o.contentDir = demoContent(dir);
  o.dump = dir.path() + "/state.json";
  o.dataDir = dir.path() + "/data";
  ASSERT_EQ(app::App(std::chrono::steady_clock::now()).run(o), 0);

  const auto dump = readJson(o.dump);
  EXPECT_EQ(dump["scene"], "demo");
  EXPECT_EQ(dump["frame"], 180);
  std::map<std::string, nlohmann::json> byPath;
  for (const auto& e : dump["objects"]) byPath[e["path"]] = e;
  for (const char* name : {"Main Camera", "Ground", "Crate1", "Crate2", "Ball1", "Ball2", "Spawner", "UI/SpawnButton"})
    EXPECT_TRUE(byPath.count(name)) << name;
  EXPECT_THAT(dump["templates"], ::testing::IsSupersetOf({"crate", "ball"}));

  const auto& crate = byPath["Crate1"];
  EXPECT_EQ(crate["active"], true);
  ASSERT_EQ(crate["components"].size(), 3u);
  EXPECT_EQ(crate["components"][0]["type"], "RigidBody");
  EXPECT_EQ(crate["components"][2]["type"], "SpriteRenderer");
  EXPECT_EQ(crate["components"][2]["fields"]["sprite"], "crate");
  EXPECT_FLOAT_EQ(crate["components"][0]["fields"]["mass"].get<float>(), 2);
  // Ground top is at y = -2; a unit crate rests with its centre half a unit above it.
  EXPECT_NEAR(crate["position"][1].get<float>(), -1.5f, 0.05f);
  EXPECT_NEAR(byPath["Ball1"]["position"][1].get<float>(), -1.6f, 0.05f);
  EXPECT_EQ(byPath["Spawner"]["components"][0]["fields"]["prefab"], "crate");
}

std::optional<sb::Image> readPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return sb::ImageDecoder().decode(bytes, path).image;
}

struct Rgb {
  int r, g, b;
};
Rgb pixel(const sb::Image& img, float x, float y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}

// A scripted run: the button spawns crates through its bound handler, and the screenshot shows
// the scene (sky, ground, the button, a crate where the dump says it is).
TEST(HeadlessRunTest, ScriptedDemoRunSpawnsAndDraws) {
  sbtest::TempDir dir;
  dir.write("run.txt", "wait 5\ntap SpawnButton\nwait 5\ntap SpawnButton\n");
  app::Options o;
  o.mode = app::Options::Mode::Headless;
  o.frames = 120;
  o.contentDir = demoContent(dir);
  o.script = dir.path() + "/run.txt";
  o.screenshot = dir.path() + "/shot.png";
  o.dump = dir.path() + "/state.json";
  o.dataDir = dir.path() + "/data";
  ASSERT_EQ(app::App(std::chrono::steady_clock::now()).run(o), 0);

  const auto dump = readJson(o.dump);
  int clones = 0;
  sb::Vec2 crate1;
  for (const auto& e : dump["objects"]) {
    if (e["name"] == "crate(Clone)") ++clones;
    if (e["name"] == "Crate1") crate1 = {e["position"][0].get<float>(), e["position"][1].get<float>()};
  }
  EXPECT_EQ(clones, 2);

  auto img = readPng(o.screenshot);
  ASSERT_TRUE(img.has_value());
  ASSERT_EQ(img->width, 1280);
  ASSERT_EQ(img->height, 720);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < img->rgba.size(); i += 4 * 97)
    colours.insert(img->rgba[i] << 16 | img->rgba[i + 1] << 8 | img->rgba[i + 2]);
  EXPECT_GT(colours.size(), 10u) << "not a blank frame";
  const Rgb sky = pixel(*img, 300, 300), button = pixel(*img, 640, 40), ground = pixel(*img, 640, 700);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(button.b, button.r + 60) << "the blue spawn button";
  EXPECT_GT(ground.r, ground.b) << "brown ground";
  // Camera at (0, 2) showing 10 units of height: 72 pixels per unit, screen centre (640, 360).
  const Rgb crate = pixel(*img, 640 + crate1.x * 72, 360 - (crate1.y - 2) * 72);
  EXPECT_GT(crate.r, crate.b + 40) << "a wooden crate where the dump puts Crate1";
}

TEST(HeadlessRunTest, ShippedContentChecksClean) {
  app::registerAllComponents();
  std::ostringstream out;
  EXPECT_EQ(app::ContentCheck::run(STICKBOX_CONTENT_DIR, out), 0) << out.str();
  EXPECT_THAT(out.str(), HasSubstr("content ok: 3 scenes"));
}

// The shipped game starts in the menu; its play button changes to the sandbox scene at the end
// of a frame.
TEST(HeadlessRunTest, MenuPlayButtonLoadsTheSandboxScene) {
  sbtest::TempDir dir;
  dir.write("play.txt", "wait 5\ntap PlayButton\nwait 5\n");
  app::Options o;
  o.mode = app::Options::Mode::Headless;
  o.frames = 20;
  o.script = dir.path() + "/play.txt";
  o.dump = dir.path() + "/state.json";
  o.dataDir = dir.path() + "/data";
  ASSERT_EQ(app::App(std::chrono::steady_clock::now()).run(o), 0);
  EXPECT_EQ(readJson(o.dump)["scene"], "SampleScene");
}

TEST(HeadlessRunTest, ContentCheckFailsOnBadContent) {
  sbtest::TempDir dir;
  dir.write("templates/demo/crate.json", R"({"name": "crate", "components": [{"type": "Crate"}]})");
  dir.write("templates/demo/ball.json", R"({"name": "ball",)");
  dir.write("scenes/a.json", R"({"objects": [{"name": "X", "components": [{"type": "DemoSpawner",
      "fields": {"prefab": "@crat"}}]}]})");
  dir.write("scenes/b.json", R"({"objects": []})");
  dir.write("scenes/scenes.json", R"({"scenes": ["a.json", "b.json"]})");
  app::Options o;
  o.mode = app::Options::Mode::CheckContent;
  o.contentDir = dir.path();
  std::ostringstream out;
  app::registerAllComponents();
  // Three distinct errors, although the templates are built once per scene.
  EXPECT_EQ(app::ContentCheck::run(dir.path(), out), 1);
  EXPECT_THAT(out.str(), HasSubstr("content: 3 errors"));
}

}  // namespace
