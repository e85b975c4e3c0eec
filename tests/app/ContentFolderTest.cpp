// Which content folder the game reads: --content, else the installed one beside the program,
// else the checkout's; never the working folder, and a clear message when there is none.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/ContentFolder.h"
#include "common/TempDir.h"

namespace sbtest {
namespace {

namespace fs = std::filesystem;

// An installed tree: prefix/bin (the program's folder) and prefix/share/stickbox/content, plus a
// checkout's content folder elsewhere.
struct Tree {
  TempDir dir;
  std::string bin = dir.file("prefix/bin/");
  std::string installed = dir.file("prefix/share/stickbox/content");
  std::string source = dir.file("checkout/content");
  std::string given = dir.file("mine");
  Tree() {
    for (const std::string& f : {bin, installed, source, given}) fs::create_directories(f);
  }
};

TEST(ContentFolder, PicksTheFirstPlaceThatIsThere) {
  Tree t;
  EXPECT_EQ(app::ContentFolder::find(t.given, t.bin, t.source).folder, t.given);
  EXPECT_EQ(app::ContentFolder::find("", t.bin, t.source).folder, t.installed);
  fs::remove_all(t.installed);
  EXPECT_EQ(app::ContentFolder::find("", t.bin, t.source).folder, t.source);
  EXPECT_EQ(app::ContentFolder::find("", "", t.source).folder, t.source);
}

TEST(ContentFolder, TheWorkingFolderIsNeverAsked) {
  Tree t;
  fs::remove_all(t.installed);
  fs::remove_all(t.source);
  const fs::path was = fs::current_path();
  fs::create_directories(t.dir.file("cwd/content"));
  fs::current_path(t.dir.file("cwd"));
  const app::ContentFolder::Choice c = app::ContentFolder::find("", t.bin, t.source);
  fs::current_path(was);
  EXPECT_EQ(c.folder, "");
}

TEST(ContentFolder, SaysWhereItLookedWhenThereIsNone) {
  Tree t;
  fs::remove_all(t.installed);
  fs::remove_all(t.source);
  const app::ContentFolder::Choice none = app::ContentFolder::find("", t.bin, t.source);
  EXPECT_EQ(none.folder, "");
  EXPECT_NE(none.error.find(t.installed), std::string::npos) << none.error;
  EXPECT_NE(none.error.find(t.source), std::string::npos) << none.error;
  EXPECT_NE(none.error.find("--content"), std::string::npos) << none.error;
  EXPECT_NE(app::ContentFolder::find("", "", "").error.find("--content"), std::string::npos);
}

TEST(ContentFolder, AGivenFolderThatIsNotThereIsRefusedNotReplaced) {
  Tree t;
  const app::ContentFolder::Choice c = app::ContentFolder::find(t.dir.file("typo"), t.bin, t.source);
  EXPECT_EQ(c.folder, "");
  EXPECT_NE(c.error.find("typo"), std::string::npos) << c.error;
}

// Packs come from --packs alone, else from the installed ones and then the player's own.
TEST(ContentFolder, PacksFromTheGivenFolderElseInstalledThenTheDataFolders) {
  Tree t;
  const app::ContentFolder::PackChoice given = app::ContentFolder::findPacks(t.given, t.bin, t.dir.file("data"));
  EXPECT_EQ(given.folders, std::vector<std::string>{t.given});
  const app::ContentFolder::PackChoice both = app::ContentFolder::findPacks("", t.bin, t.dir.file("data"));
  EXPECT_EQ(both.folders, (std::vector<std::string>{t.dir.file("prefix/share/stickbox/packs"), t.dir.file("data/packs")}));
  const app::ContentFolder::PackChoice typo = app::ContentFolder::findPacks(t.dir.file("typo"), t.bin, "");
  EXPECT_TRUE(typo.folders.empty());
  EXPECT_NE(typo.error.find("--packs"), std::string::npos) << typo.error;
}

}  // namespace
}  // namespace sbtest
