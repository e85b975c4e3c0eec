// The shipped syringe and dressing scripts played headless through the real sandbox: the
// serums turn the ragdoll into each zombie look in turn, and the wearables dress it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "platform/content/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The menu first and the sandbox second, as the game's scene list has them, over the shipped
// templates, sprites and sounds.
std::string sandboxContent(const sbtest::TempDir& dir) {
  const fs::path shipped = STICKBOX_CONTENT_DIR;
  const fs::path root = fs::path(dir.path()) / "content";
  fs::create_directories(root / "scenes");
  for (const char* part : {"sprites", "sounds", "templates", "layers.json"}) fs::create_symlink(shipped / part, root / part);
  for (const char* scene : {"menu.json", "SampleScene.json"})
    fs::create_symlink(shipped / "scenes" / scene, root / "scenes" / scene);
  std::ofstream(root / "scenes" / "scenes.json") << R"({"scenes": ["menu.json", "SampleScene.json"]})";
  return root.string();
}

/// Plays a shipped script for `frames` frames without its screenshot lines (they would land in
/// the working folder) and returns the state dump written at the end.
json play(const std::string& name, int frames) {
  sbtest::TempDir dir;
  std::ifstream in(fs::path(STICKBOX_CONTENT_DIR) / "scripts" / name);
  EXPECT_TRUE(in) << name;
  std::ostringstream script;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("screenshot", 0) != 0) script << line << '\n';
  const std::string path = dir.path() + "/" + name;
  std::ofstream(path) << script.str();
  app::Options o;
  o.mode = app::Options::Mode::Headless;
  o.frames = frames;
  o.contentDir = sandboxContent(dir);
  o.script = path;
  o.dump = dir.path() + "/state.json";
  o.dataDir = dir.path() + "/data";
  EXPECT_EQ(app::App(std::chrono::steady_clock::now()).run(o), 0);
  std::ifstream dump(o.dump);
  return json::parse(dump);
}

std::map<std::string, json> byPath(const json& dump) {
  std::map<std::string, json> out;
  for (const auto& e : dump["objects"]) out[e["path"]] = e;
  return out;
}

const json* fields(const json& object, const std::string& type) {
  for (const auto& c : object["components"])
    if (c["type"] == type) return &c["fields"];
  return nullptr;
}

TEST(RagdollItemScriptTest, SerumsTurnTheRagdollIntoEachZombieLook) {
  const auto objects = byPath(play("syringe_zombies.txt", 1900));
  ASSERT_TRUE(objects.count("Stick(Clone)"));
  const json* s = fields(objects.at("Stick(Clone)"), "stick");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ((*s)["stickSkin"], 3);
  EXPECT_EQ((*s)["stay"], true) << "a serum changes only the look";
  EXPECT_EQ((*s)["health"], 10);
  // Each serum drew its own reference's sprites in turn; the last left the dark zombie's head.
  const json* head = fields(objects.at("Stick(Clone)/head"), "SpriteRenderer");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ((*head)["sprite"], "ragdoll_zombie3_head");
  for (const char* syringe : {"spric2(Clone)", "spric3(Clone)", "spric4(Clone)"})
    EXPECT_TRUE(objects.count(syringe)) << syringe << " is never used up";
}

TEST(RagdollItemScriptTest, WearablesDressTheRagdoll) {
  const auto objects = byPath(play("dress_ragdoll.txt", 1300));
  ASSERT_TRUE(objects.count("Stick(Clone)"));
  const json* s = fields(objects.at("Stick(Clone)"), "stick");
  ASSERT_NE(s, nullptr);
  for (const char* slot : {"naocare", "mask", "medal", "boots"}) EXPECT_EQ((*s)[slot], true) << slot;
  for (const char* piece : {"head/naocare", "head/helmet1", "torso/medal", "shinL/boot", "shinR/boot"})
    EXPECT_EQ(objects.at(std::string("Stick(Clone)/") + piece)["active"], true) << piece;
  for (const char* piece : {"head/gasMask", "head/helmet3", "head/helmetSpartan"})
    EXPECT_EQ(objects.at(std::string("Stick(Clone)/") + piece)["active"], false) << piece;
  for (const char* used : {"naocare1(Clone)", "helmet1(Clone)", "medal1(Clone)", "boots(Clone)"})
    EXPECT_FALSE(objects.count(used)) << used << " is used up";
  const json* d = fields(objects.at("Main Camera"), "display");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE((*d)["pressedInst"].is_null()) << "nothing is dragged after the last one";
}

}  // namespace
