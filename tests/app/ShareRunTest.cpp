// The player's extras through the headless runner: `--open FILE` (and a file alone) starts the
// sandbox with an exported scene, and the script commands for exporting, dropping a file,
// keeping the dead, following and placing by dragging act as the controls do.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "common/HeadlessRun.h"
#include "save/SceneFile.h"

namespace {

int countNamed(const nlohmann::json& dump, const std::string& name) {
  int n = 0;
  for (const auto& [path, o] : sbtest::objectsByPath(dump)) n += path == name ? 1 : 0;
  return n;
}

TEST(ShareRunTest, TheCommandLineTakesOneSceneFileToOpen) {
  struct Case {
    std::vector<std::string> args;
    const char* opens;  // nullptr: refused
  };
  for (const Case& c : {Case{{"--open", "my scene.stickbox"}, "my scene.stickbox"}, Case{{"/tmp/a.stickbox"}, "/tmp/a.stickbox"},
                        Case{{"--headless", "--frames", "5", "--open", "a.stickbox"}, "a.stickbox"},
                        Case{{"a.stickbox", "b.stickbox"}, nullptr}, Case{{"--open", "a", "--open", "b"}, nullptr},
                        Case{{"--open"}, nullptr}}) {
    app::Options o;
    std::string error;
    EXPECT_EQ(app::CommandLine::parse(c.args, o, error), c.opens != nullptr) << c.args.front() << ": " << error;
    if (c.opens) {
      EXPECT_EQ(o.openFile, c.opens);
    }
  }
}

TEST(ShareRunTest, AnExportedSceneOpensFromTheCommandLineAndWhenDropped) {
  sbtest::HeadlessRun making(200);
  making.script(
      "tap PlayButton\nwait 10\n"
      "spawn sandboxCrate 500 300\nspawn sandboxBall 800 300\nwait 60\n"
      "export shared.stickbox\n"
      "tap DeleteAll\nwait 5\ndump cleared.json\n");
  ASSERT_EQ(making.run(), 0);
  const std::string file = making.out("shared.stickbox");
  ASSERT_TRUE(std::filesystem::is_regular_file(file));
  save::SlotData data;
  std::string error;
  ASSERT_TRUE(save::readSceneFile(file, data, error)) << error;
  EXPECT_GT(data.thumbnail.width, 0) << "with its picture";
  EXPECT_EQ(data.scene["items"].size(), 2u);
  EXPECT_EQ(countNamed(making.dump("cleared.json"), "sandboxCrate(Clone)"), 0);

  // Straight into the sandbox, past the menu, with the scene.
  sbtest::HeadlessRun opening(10);
  opening.options.openFile = file;
  ASSERT_EQ(opening.run(), 0);
  EXPECT_EQ(opening.dump()["scene"], "SampleScene");
  EXPECT_EQ(countNamed(opening.dump(), "sandboxCrate(Clone)"), 1);
  EXPECT_EQ(countNamed(opening.dump(), "sandboxBall(Clone)"), 1);

  // Dropped on the window of a running sandbox.
  sbtest::HeadlessRun dropping(40);
  dropping.script("tap PlayButton\nwait 10\ndrop " + file + "\nwait 5\n");
  ASSERT_EQ(dropping.run(), 0);
  EXPECT_EQ(countNamed(dropping.dump(), "sandboxCrate(Clone)"), 1);

  // Dropped on the menu, it starts the sandbox with it.
  sbtest::HeadlessRun onMenu(60);
  onMenu.script("wait 10\ndrop " + file + "\nwait 30\n");
  ASSERT_EQ(onMenu.run(), 0);
  EXPECT_EQ(onMenu.dump()["scene"], "SampleScene");
  EXPECT_EQ(countNamed(onMenu.dump(), "sandboxBall(Clone)"), 1);
}

TEST(ShareRunTest, ScriptsKeepTheDeadFollowAndPlaceByDragging) {
  sbtest::HeadlessRun run(400);
  run.script(
      "tap PlayButton\nwait 10\n"
      "keepdead on\n"
      "spawn Stick 640 300 as Victim\nwait 30\n"
      "set Victim stick.timer true\nwait 240\n"
      "dump kept.json\n"
      "follow Victim\nwait 2\n"
      "place SlotCrate 300 420\nwait 5\n"
      "dump placed.json\n"
      "keepdead off\nwait 5\n");
  ASSERT_EQ(run.run(), 0);
  EXPECT_EQ(countNamed(run.dump("kept.json"), "Victim"), 1) << "kept long past its removal time";
  EXPECT_EQ(countNamed(run.dump("placed.json"), "sandboxCrate(Clone)"), 1);
  EXPECT_EQ(countNamed(run.dump(), "Victim"), 0) << "switched off, it goes";

  sbtest::HeadlessRun bad(20);
  bad.script("tap PlayButton\nwait 5\nfollow Nobody\n");
  EXPECT_NE(bad.run(), 0);
}

}  // namespace
