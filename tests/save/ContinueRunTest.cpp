// Build a scene, quit, start again, continue: the continued scene is the one that was left, in
// the state dump and on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "common/Dump.h"
#include "common/HeadlessRun.h"
#include "platform/services/ImageDecoder.h"

namespace {

// A file that can't be decoded records a failure and yields an empty image. differingShare counts
// that as wholly different, so the caller needs no check of its own.
sb::Image readPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  sb::ImageResult r = sb::ImageDecoder().decode(bytes, path);
  EXPECT_TRUE(r.image) << path << ": " << r.error;
  return r.image ? *r.image : sb::Image{};
}

// The share of pixels where some channel differs by more than a faint shade.
double differingShare(const sb::Image& a, const sb::Image& b) {
  // Besides settling unequal pictures, this keeps the loop from reading past the end of a smaller
  // b and the division below from dividing by zero.
  if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 1;
  std::size_t differing = 0;
  // Pixels are four values wide and the fourth, alpha, is not compared. A channel going from 100
  // to 148 is still a faint shade, while 149 counts; the break keeps a pixel with several such
  // channels from counting twice.
  for (std::size_t i = 0; i < a.rgba.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c)
      if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 48) {
        ++differing;
        break;
      }
  return static_cast<double>(differing) / static_cast<double>(a.rgba.size() / 4);
}

TEST(ContinueRun, TheContinuedSceneIsTheOneThatWasLeft) {
  sbtest::HeadlessRun built(400);
  built.scriptFile(sbtest::shipped("scripts/save_build.txt"));
  built.options.screenshot = built.dir.file("left.png");
  ASSERT_EQ(built.run(), 0);

  sbtest::HeadlessRun continued(40);
  // The data directory is what links the two runs: the second finds there what the first saved.
  // The first run's object has to stay alive until the end, since its directory also holds the
  // picture compared below.
  continued.options.dataDir = built.options.dataDir;
  continued.scriptFile(sbtest::shipped("scripts/save_continue.txt"));
  ASSERT_EQ(continued.run(), 0);

  const auto left = sbtest::objectsByPath(built.dump());
  const auto back = sbtest::objectsByPath(continued.dump("save_continued.json"));
  int compared = 0;
  for (const char* item : {"Stick(Clone)", "Stick2(Clone)", "sandboxWeight(Clone)", "sandboxCrate(Clone)"}) {
    ASSERT_TRUE(back.count(item)) << item << " did not come back";
    for (const auto& [path, was] : left) {
      // Finding the name at position 0 is a prefix test, so an item's root and all its parts are
      // compared. The bracket in the name keeps "Stick(Clone)" from also matching "Stick2(Clone)".
      // The frozen marks are left out here; the crate's is checked by itself below.
      if (path.rfind(item, 0) != 0 || path.find("FrozenMark") != std::string::npos) continue;
      ASSERT_TRUE(back.count(path)) << path;
      const auto& p = was["position"];
      const auto& q = back.at(path)["position"];
      EXPECT_NEAR(p[0].get<double>(), q[0].get<double>(), 0.05) << path;
      EXPECT_NEAR(p[1].get<double>(), q[1].get<double>(), 0.05) << path;
      ++compared;
    }
  }
  // Without this, a first dump lacking the items would compare nothing and still pass.
  EXPECT_GT(compared, 20);
  const nlohmann::json& crate = back.at("sandboxCrate(Clone)");
  EXPECT_TRUE(sbtest::componentFields(crate, "DistanceJoint")) << "the rope is tied again";
  EXPECT_TRUE(back.count("sandboxCrate(Clone)/FrozenMark")) << "the crate is frozen again";

  const double share = differingShare(readPng(built.dir.file("left.png")), readPng(continued.out("save_continued.png")));
  // A few pixels may differ: out of 100,000, up to 499 pass and 500 fail.
  EXPECT_LT(share, 0.005) << "the continued picture differs from the one left in " << share * 100 << "% of pixels";
}

// The menu offers to continue only once there is a scene to continue: none at first, and one
// after the sandbox was left with something in it.
TEST(ContinueRun, LeavingTheSandboxSavesItForTheMenu) {
  sbtest::HeadlessRun run(90);
  // The first dump is taken before the sandbox was ever entered. The crate gives the sandbox
  // something to save, and "load 0" leaves it for the menu, where the second dump is taken.
  run.script("wait 5\ndump first_menu.json\ntap PlayButton\nwait 20\nspawn sandboxCrate 640 300\nwait 20\n"
             "load 0\nwait 5\ndump second_menu.json\n");
  ASSERT_EQ(run.run(), 0);
  const auto first = sbtest::objectsByPath(run.dump("first_menu.json"));
  const auto second = sbtest::objectsByPath(run.dump("second_menu.json"));
  // The button has to be in both dumps, because only its active flag tells the two menus apart and
  // at() would throw on a missing path.
  ASSERT_TRUE(first.count("MenuCanvas/ContinueButton") && second.count("MenuCanvas/ContinueButton"));
  EXPECT_FALSE(first.at("MenuCanvas/ContinueButton")["active"].get<bool>());
  EXPECT_TRUE(second.at("MenuCanvas/ContinueButton")["active"].get<bool>());
}

}  // namespace
