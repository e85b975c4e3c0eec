// Scripted play with each frame's physics stepping on a worker while the frame before is painted,
// against the same play on one thread: every dump and every picture the same, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;

struct Case {
  const char* script;
  int frames;
  std::vector<fs::path> scenes;
};

// Everything a run wrote: its script's screenshots and dumps, the last frame and the last dump.
std::vector<std::pair<std::string, std::string>> outputs(const sbtest::HeadlessRun& run) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& e : fs::directory_iterator(run.options.outDir))
    files.emplace_back(e.path().filename().string(), sbtest::readFile(e.path().string()));
  std::sort(files.begin(), files.end());
  files.emplace_back("end.png", sbtest::readFile(run.options.screenshot));
  files.emplace_back("state.json", sbtest::readFile(run.options.dump));
  return files;
}

std::unique_ptr<sbtest::HeadlessRun> played(const Case& c, bool beside) {
  auto made = std::make_unique<sbtest::HeadlessRun>(c.frames, c.scenes);
  sbtest::HeadlessRun& run = *made;
  run.scriptFile(sbtest::shipped(std::string("scripts/") + c.script));
  run.options.screenshot = run.dir.file("end.png");
  // Every frame drawn, so every frame's first step runs beside the painting.
  run.options.drawEveryFrame = true;
  run.options.physicsBesideDrawing = beside;
  EXPECT_EQ(run.run(), 0) << c.script;
  return made;
}

TEST(PhysicsBesideDrawingTest, ScriptedPlayWritesTheSameDumpsAndPictures) {
  const std::vector<fs::path> sandbox = {sbtest::shipped("scenes/menu.json"), sbtest::shipped("scenes/SampleScene.json")};
  const Case cases[] = {
      {"sandbox_delete.txt", 230, sandbox},       // dragging, a delete zone, an anchor
      {"controls_blast_steps.txt", 140, sandbox},  // a blast, paused single steps
      {"barrel_chain.txt", 150, {fs::path(STICKBOX_TESTS_DIR) / "explosives" / "barrel_chain" / "scenes" / "barrel_chain.json"}},
      {"sandbox_rope.txt", 775, sandbox},          // ropes: lines painted from the frame's copy
  };
  for (const Case& c : cases) {
    const auto a = outputs(*played(c, false)), b = outputs(*played(c, true));
    ASSERT_EQ(a.size(), b.size()) << c.script;
    EXPECT_GT(a.size(), 2u) << c.script << " saves pictures or dumps of its own";
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].first, b[i].first) << c.script;
      EXPECT_FALSE(a[i].second.empty()) << c.script << ": " << a[i].first;
      EXPECT_TRUE(a[i].second == b[i].second) << c.script << ": " << a[i].first << " differs";
    }
  }
}

}  // namespace
