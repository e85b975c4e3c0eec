// A second copy of the game started on the data folder of one already running says so; the
// first, alone when it started, does not.
#include <gtest/gtest.h>

#include <string>

#include "app/ChildGame.h"
#include "common/TempDir.h"

namespace {

using namespace std::chrono_literals;

TEST(TwoCopiesTest, ASecondCopyOnTheSameDataFolderSaysSo) {
  sbtest::TempDir dir;
  const std::string said = "another copy of the game is running on the data folder";
  sbtest::ChildGame first({"--headless", "--frames", "2000000", "--data-dir", dir.file("data")}, dir.file("first.txt"));
  ASSERT_TRUE(sbtest::ChildGame::waitFor([&] { return first.output().find("first frame") != std::string::npos; }, 120s))
      << first.output();
  sbtest::ChildGame second({"--headless", "--frames", "3", "--data-dir", dir.file("data")}, dir.file("second.txt"));
  sbtest::ChildGame elsewhere({"--headless", "--frames", "3", "--data-dir", dir.file("other")}, dir.file("other.txt"));
  EXPECT_EQ(second.wait(120s), 0) << second.output();
  EXPECT_EQ(elsewhere.wait(120s), 0) << elsewhere.output();
  first.signal(SIGTERM);
  EXPECT_EQ(first.wait(30s), 128 + SIGTERM) << first.output();
  EXPECT_NE(second.output().find(said), std::string::npos) << second.output();
  EXPECT_EQ(first.output().find(said), std::string::npos) << first.output();
  EXPECT_EQ(elsewhere.output().find(said), std::string::npos) << elsewhere.output();
}

}  // namespace
