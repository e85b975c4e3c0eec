#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/ContentCheck.h"
#include "common/HeadlessRun.h"
#include "common/TempDir.h"
#include "game/ComponentTypes.h"
#include "platform/core/Math.h"
#include "platform/services/ImageDecoder.h"

using ::testing::HasSubstr;

namespace {

const std::vector<std::filesystem::path> kDemo = {sbtest::shipped("scenes/demo.json")};

// The demo scene run headless for three seconds: the dump lists its objects, and the bodies
// have fallen onto the ground and stopped there.
TEST(HeadlessRunTest, DemoSceneDumpShowsBodiesRestingOnTheGround) {
  sbtest::HeadlessRun run(180, kDemo);
  ASSERT_EQ(run.run(), 0);

  const auto dump = run.dump();
  EXPECT_EQ(dump["scene"], "demo");
  EXPECT_EQ(dump["frame"], 180);
  auto byPath = sbtest::objectsByPath(dump);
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

sb::Vec2 positionOf(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json p = sbtest::objectsByPath(dump)[path]["position"];
  return p.is_array() ? sb::Vec2{p[0].get<float>(), p[1].get<float>()} : sb::Vec2{1e6f, 1e6f};
}

// Camera at (0, 2) showing 10 units of height: 72 pixels per unit, screen centre (640, 360).
Rgb pixelAtWorld(const sb::Image& img, sb::Vec2 p) { return pixel(img, 640 + p.x * 72, 360 - (p.y - 2) * 72); }

// A scripted run: the button spawns crates through its bound handler. The screenshot and dump
// taken mid-script land in the output folder and show the same moment (the falling crate is
// drawn where that dump has it); the last frame shows the scene (sky, ground, the button, a
// crate where the final dump puts Crate1). Drawing every frame changes neither the game nor
// the pictures.
TEST(HeadlessRunTest, ScriptedDemoRunSpawnsAndDraws) {
  const char* script =
      "wait 5\ntap SpawnButton\nwait 5\ntap SpawnButton\nwait 12\nscreenshot mid.png\ndump mid.json\n";
  sbtest::HeadlessRun run(120, kDemo);
  run.script(script);
  run.options.screenshot = run.dir.file("end.png");
  ASSERT_EQ(run.run(), 0);

  const auto dump = run.dump();
  EXPECT_EQ(sbtest::countNamed(dump, "crate(Clone)"), 2);
  const auto mid = run.dump("mid.json");
  EXPECT_EQ(mid["frame"], 26);
  ASSERT_EQ(sbtest::countNamed(mid, "crate(Clone)"), 2);
  const sb::Vec2 falling = positionOf(mid, "crate(Clone)");
  EXPECT_GT(falling.y, positionOf(dump, "crate(Clone)").y + 0.5f) << "still in the air mid-script";

  auto img = readPng(run.out("mid.png"));
  ASSERT_TRUE(img.has_value());
  const Rgb midCrate = pixelAtWorld(*img, falling);
  EXPECT_GT(midCrate.r, midCrate.b + 40) << "the falling crate, where the mid-script dump has it";

  img = readPng(run.options.screenshot);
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
  const Rgb crate = pixelAtWorld(*img, positionOf(dump, "Crate1"));
  EXPECT_GT(crate.r, crate.b + 40) << "a wooden crate where the dump puts Crate1";

  sbtest::HeadlessRun everyFrame(120, kDemo);
  everyFrame.script(script);
  everyFrame.options.screenshot = everyFrame.dir.file("end.png");
  everyFrame.options.drawEveryFrame = true;
  ASSERT_EQ(everyFrame.run(), 0);
  EXPECT_EQ(everyFrame.dump(), dump);
  EXPECT_EQ(everyFrame.dump("mid.json"), mid);
  EXPECT_TRUE(sbtest::readFile(everyFrame.out("mid.png")) == sbtest::readFile(run.out("mid.png"))) << "mid.png differs";
  EXPECT_TRUE(sbtest::readFile(everyFrame.options.screenshot) == sbtest::readFile(run.options.screenshot))
      << "end.png differs";
}

TEST(HeadlessRunTest, ShippedContentChecksClean) {
  game::registerAllComponents();
  std::ostringstream out;
  EXPECT_EQ(app::ContentCheck::run(STICKBOX_CONTENT_DIR, out), 0) << out.str();
  EXPECT_THAT(out.str(), HasSubstr("content ok: 3 scenes"));
}

// The shipped game starts in the menu; its play button changes to the sandbox scene at the end
// of a frame.
TEST(HeadlessRunTest, MenuPlayButtonLoadsTheSandboxScene) {
  sbtest::HeadlessRun run(20);
  run.script("wait 5\ntap PlayButton\nwait 5\n");
  ASSERT_EQ(run.run(), 0);
  EXPECT_EQ(run.dump()["scene"], "SampleScene");
}

// How many rasterised pictures a run kept in its data folder.
int keptPictures(const std::string& dataDir) {
  const std::filesystem::path folder = std::filesystem::path(dataDir) / "pictures";
  int files = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    files += it->path().extension() == ".raster" ? 1 : 0;
  return files;
}

// The menu's big pictures are kept beside the settings, and the next start, reading them back
// instead of rasterising, shows the very same menu.
TEST(HeadlessRunTest, PicturesKeptBesideTheSettingsShowTheSameMenuNextTime) {
  auto readAll = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  sbtest::HeadlessRun first(2), next(2);
  first.options.screenshot = first.dir.file("menu.png");
  first.options.installedPictures = "";  // as on a machine without the build's pictures
  ASSERT_EQ(first.run(), 0);
  EXPECT_GT(keptPictures(first.options.dataDir), 0);
  next.options.dataDir = first.options.dataDir;
  next.options.screenshot = next.dir.file("menu.png");
  next.options.installedPictures = "";
  ASSERT_EQ(next.run(), 0);
  EXPECT_TRUE(readAll(first.options.screenshot) == readAll(next.options.screenshot));
}

// The build rasterised the menu's big pictures beside the program, so the very first start
// (an empty data folder) shows the very same menu without rasterising any of them: nothing is
// kept beside its settings, where a start that rasterised keeps every big picture it made.
TEST(HeadlessRunTest, TheFirstStartReadsTheMenusPicturesTheBuildMade) {
  auto readAll = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  sbtest::HeadlessRun rasterised(2), installed(2);
  rasterised.options.screenshot = rasterised.dir.file("menu.png");
  rasterised.options.installedPictures = "";
  ASSERT_EQ(rasterised.run(), 0);
  installed.options.screenshot = installed.dir.file("menu.png");
  ASSERT_EQ(installed.run(), 0);
  EXPECT_TRUE(readAll(rasterised.options.screenshot) == readAll(installed.options.screenshot));
  EXPECT_GT(keptPictures(rasterised.options.dataDir), 0);
  EXPECT_EQ(keptPictures(installed.options.dataDir), 0) << "every big picture came from the build's";
}

// Folders the run cannot use stop it before it starts, naming the option.
TEST(HeadlessRunTest, UnusableFoldersAreRefusedBeforeTheRun) {
  sbtest::TempDir dir;
  const std::string file = dir.write("plain.txt", "not a folder");
  struct Case {
    std::string app::Options::*option;
    const char* name;
  };
  for (const Case& c : {Case{&app::Options::outDir, "--out"}, Case{&app::Options::dataDir, "--data-dir"},
                        Case{&app::Options::contentDir, "--content"}}) {
    app::Options o;
    o.mode = app::Options::Mode::Headless;
    o.frames = 1;
    o.*c.option = file + "/below";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app::App(std::chrono::steady_clock::now()).run(o), 2) << c.name;
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr(c.name));
  }
}

// A folder given as the script used to run as an empty script and exit 0.
TEST(HeadlessRunTest, ScriptThatIsAFolderStopsTheRunBeforeItStarts) {
  sbtest::TempDir dir;
  app::Options o;
  o.mode = app::Options::Mode::Headless;
  o.frames = 1;
  o.script = dir.path();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app::App(std::chrono::steady_clock::now()).run(o), 2);
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr(dir.path() + ": is a folder, not a script file"));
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
  game::registerAllComponents();
  // Three distinct errors, although the templates are built once per scene.
  EXPECT_EQ(app::ContentCheck::run(dir.path(), out), 1);
  EXPECT_THAT(out.str(), HasSubstr("content: 3 errors"));
}

// A number no double holds once aborted the check and the game alike.
TEST(HeadlessRunTest, ContentCheckNamesANumberOutOfRangeInsteadOfAborting) {
  sbtest::TempDir dir;
  dir.write("templates/demo/crate.json", R"({"name": "crate", "components": [{"type": "RigidBody",
      "fields": {"mass": 1e999}}]})");
  dir.write("scenes/a.json", R"({"objects": []})");
  dir.write("scenes/scenes.json", R"({"scenes": ["a.json"]})");
  std::ostringstream out;
  game::registerAllComponents();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app::ContentCheck::run(dir.path(), out), 1);
  EXPECT_THAT(::testing::internal::GetCapturedStderr(),
              HasSubstr("crate.json: components[0].fields.mass: number overflow parsing '1e999' at line 2"));
}

}  // namespace
