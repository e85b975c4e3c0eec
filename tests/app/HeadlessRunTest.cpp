#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/ComponentTypes.h"
#include "app/ContentCheck.h"
#include "platform/content/TempDir.h"

using ::testing::HasSubstr;

namespace {

nlohmann::json readJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

// The demo scene run headless for three seconds: the dump lists its objects, and the bodies
// have fallen onto the ground and stopped there.
TEST(HeadlessRunTest, DemoSceneDumpShowsBodiesRestingOnTheGround) {
  sbtest::TempDir dir;
  app::Options o;
  o.mode = app::Options::Mode::Headless;
  o.frames = 180;
  o.dump = dir.path() + "/state.json";
  o.dataDir = dir.path() + "/data";
  ASSERT_EQ(app::App(std::chrono::steady_clock::now()).run(o), 0);

  const auto dump = readJson(o.dump);
  EXPECT_EQ(dump["scene"], "demo");
  EXPECT_EQ(dump["frame"], 180);
  std::map<std::string, nlohmann::json> byPath;
  for (const auto& e : dump["objects"]) byPath[e["path"]] = e;
  for (const char* name : {"Main Camera", "Ground", "Crate1", "Crate2", "Ball1", "Ball2", "Spawner"})
    EXPECT_TRUE(byPath.count(name)) << name;
  EXPECT_THAT(dump["templates"], ::testing::IsSupersetOf({"crate", "ball"}));

  const auto& crate = byPath["Crate1"];
  EXPECT_EQ(crate["active"], true);
  ASSERT_EQ(crate["components"].size(), 2u);
  EXPECT_EQ(crate["components"][0]["type"], "RigidBody");
  EXPECT_FLOAT_EQ(crate["components"][0]["fields"]["mass"].get<float>(), 2);
  // Ground top is at y = -2; a unit crate rests with its centre half a unit above it.
  EXPECT_NEAR(crate["position"][1].get<float>(), -1.5f, 0.05f);
  EXPECT_NEAR(byPath["Ball1"]["position"][1].get<float>(), -1.6f, 0.05f);
  EXPECT_EQ(byPath["Spawner"]["components"][0]["fields"]["prefab"], "crate");
}

TEST(HeadlessRunTest, ShippedContentChecksClean) {
  std::ostringstream out;
  EXPECT_EQ(app::ContentCheck::run(STICKBOX_CONTENT_DIR, out), 0) << out.str();
  EXPECT_THAT(out.str(), HasSubstr("content ok: 1 scene"));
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
