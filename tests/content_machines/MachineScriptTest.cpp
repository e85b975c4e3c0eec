// The shipped machine scripts played in the sandbox as a player would: the state dump at the
// moments the scripts describe.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/content/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The shipped content with the menu and the sandbox as the scene list.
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

// A shipped script without its screenshots, cut off after the line that holds `until`.
std::string scriptCopy(const sbtest::TempDir& dir, const std::string& name, const std::string& until = "") {
  std::ifstream in(fs::path(STICKBOX_CONTENT_DIR) / "scripts" / name);
  EXPECT_TRUE(in) << name;
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    const bool last = !until.empty() && line.find(until) != std::string::npos;
    if (line.rfind("screenshot", 0) != 0) out << line << '\n';
    if (last) break;
  }
  const std::string path = dir.path() + "/" + name;
  std::ofstream(path) << out.str();
  return path;
}

// Plays `frames` frames (the script's own length: wait counts, two per tap) and returns the dump.
std::map<std::string, json> play(const std::string& script, const std::string& until, int frames) {
  sbtest::TempDir dir;
  app::Options o;
  o.mode = app::Options::Mode::Headless;
  o.frames = frames;
  o.contentDir = sandboxContent(dir);
  o.script = scriptCopy(dir, script, until);
  o.dump = dir.path() + "/state.json";
  o.dataDir = dir.path() + "/data";
  EXPECT_EQ(app::App(std::chrono::steady_clock::now()).run(o), 0);
  std::ifstream in(o.dump);
  const json dump = json::parse(in);
  std::map<std::string, json> out;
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
