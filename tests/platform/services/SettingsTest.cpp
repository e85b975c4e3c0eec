#include "platform/services/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "common/LogCapture.h"
#include "common/TempDir.h"
#include "platform/services/AtomicFile.h"

namespace sb {
namespace {

namespace fs = std::filesystem;
using sbtest::readFile;
using sbtest::writeFile;

int temporaryFiles(const std::string& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".tmp" ? 1 : 0;
  return n;
}

class SettingsTest : public ::testing::Test {
 protected:
  sbtest::TempDir dir;
  sbtest::LogCapture log;
  std::string path = dir.file("settings.json");
};

TEST_F(SettingsTest, ValuesSurviveARestart) {
  const std::string nested = dir.file("not/yet/settings.json");
  {
    Settings s(nested);
    EXPECT_FALSE(s.hasKey("bg"));
    EXPECT_EQ(s.getInt("bg", 1), 1);
    s.setInt("bg", 3);
    s.setInt("mode", 1);
    s.setInt("neg", -7);
    s.setInt("bg", 2);
    EXPECT_EQ(s.getInt("bg", 1), 2);
  }
  Settings again(nested);
  EXPECT_TRUE(again.hasKey("bg"));
  EXPECT_EQ(again.getInt("bg", 1), 2);
  EXPECT_EQ(again.getInt("mode", 0), 1);
  EXPECT_EQ(again.getInt("neg", 0), -7);
  EXPECT_FALSE(again.hasKey("missing"));
  EXPECT_EQ(again.getInt("missing", 42), 42);
  EXPECT_EQ(temporaryFiles(fs::path(nested).parent_path().string()), 0);
  EXPECT_TRUE(log.lines().empty()) << "a first start without a file is silent";
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsAWarningAndIsRepairedByTheNextWrite) {
  struct Case {
    const char* what;
    const char* content;
    const char* hint;  // part of the warning that says what was wrong
    int bg;            // read back with fallback 1
    int mode;          // read back with fallback 0
  };
  const Case cases[] = {
      {"cut-off JSON", "{\"bg\": 2,", "not valid JSON", 1, 0},
      {"empty file", "", "not valid JSON", 1, 0},
      {"binary junk", "\x01\x02\xff\xfe", "not valid JSON", 1, 0},
      {"array", "[1, 2]", "array", 1, 0},
      {"bare string", "\"bg\"", "string", 1, 0},
      {"text value", "{\"bg\": \"3\", \"mode\": 1}", "'bg'", 1, 1},
      {"fraction", "{\"bg\": 2.5, \"mode\": 1}", "'bg'", 1, 1},
      {"boolean", "{\"bg\": true, \"mode\": 1}", "'bg'", 1, 1},
      {"beyond int", "{\"bg\": 4294967296, \"mode\": 1}", "'bg'", 1, 1},
      {"below int", "{\"bg\": -4294967296, \"mode\": 1}", "'bg'", 1, 1},
      {"object value", "{\"bg\": {\"v\": 2}, \"mode\": 1}", "'bg'", 1, 1},
      {"null value", "{\"bg\": null, \"mode\": 1}", "'bg'", 1, 1},
      // Neither may stop the game from starting: a number beyond a double, and nesting deep
      // enough to exhaust the stack of anything that walks it.
      {"number beyond a double", "{\"mode\": 1e400}", "number overflow", 1, 0},
      {"deep nesting", nullptr, "nested more than", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    writeFile(path, c.content ? std::string(c.content) : "{\"bg\": " + std::string(200'000, '[') + std::string(200'000, ']') + "}");
    Settings s(path);
    EXPECT_EQ(s.getInt("bg", 1), c.bg);
    EXPECT_EQ(s.getInt("mode", 0), c.mode);
    EXPECT_FALSE(s.hasKey("bg"));
    EXPECT_TRUE(log.has({path, c.hint})) << "no warning naming the file and the fault";

    s.setInt("bg", 3);
    log.clear();
    Settings repaired(path);
    EXPECT_EQ(repaired.getInt("bg", 1), 3);
    EXPECT_EQ(repaired.getInt("mode", 0), c.mode) << "good entries are kept";
    EXPECT_TRUE(log.lines().empty());
  }
}

// Only a damaged or hand-edited file holds a value outside its range; it must not leave a
// button that cycles through the range stuck for good.
TEST_F(SettingsTest, StoredValueOutsideItsRangeReadsAsTheDefaultWithOneWarning) {
  writeFile(path, R"({"bg": 99, "mode": -1, "ok": 2})");
  Settings s(path);
  EXPECT_EQ(s.getInt("bg", 1, 1, 3), 1);
  EXPECT_EQ(s.getInt("bg", 1, 1, 3), 1);
  EXPECT_EQ(s.getInt("mode", 0, 0, 1), 0);
  EXPECT_EQ(s.getInt("ok", 1, 1, 3), 2);
  EXPECT_EQ(s.getInt("missing", 3, 1, 3), 3);
  EXPECT_EQ(log.count({path, "'bg'", "99", "1 to 3"}), 1) << "one warning however often it is read";
  EXPECT_EQ(log.count({path, "'mode'", "-1"}), 1);
  EXPECT_EQ(log.lines().size(), 2u);
  s.setInt("bg", 2);
  EXPECT_EQ(s.getInt("bg", 1, 1, 3), 2) << "a good value written over it is read again";
}

TEST_F(SettingsTest, FailedWriteKeepsThePreviousFileAndTheValueInMemory) {
  Settings s(path);
  s.setInt("bg", 2);
  const std::string before = readFile(path);
  ASSERT_NE(before.find("\"bg\": 2"), std::string::npos);

  // A folder where the folder's write lock must go blocks the write even for root.
  const std::string lock = dir.file(std::string(kWriteLockName));
  fs::remove(lock);
  fs::create_directory(lock);
  s.setInt("bg", 3);
  EXPECT_EQ(s.getInt("bg", 1), 3);
  EXPECT_EQ(readFile(path), before);
  EXPECT_TRUE(log.has({"could not save settings", path}));
  EXPECT_EQ(Settings(path).getInt("bg", 1), 2);

  fs::remove(lock);
  s.setInt("mode", 1);
  Settings after(path);
  EXPECT_EQ(after.getInt("bg", 1), 3);
  EXPECT_EQ(after.getInt("mode", 0), 1);
}

TEST_F(SettingsTest, FailedRenameLeavesNoTemporaryFileBehind) {
  // The settings path itself is a non-empty folder: loading warns, renaming over it fails.
  fs::create_directories(fs::path(path) / "keep");
  Settings s(path);
  EXPECT_TRUE(log.has({path, "folder"}));
  s.setInt("bg", 2);
  EXPECT_EQ(s.getInt("bg", 1), 2);
  EXPECT_TRUE(log.has({"could not save settings", "renaming"}));
  EXPECT_EQ(temporaryFiles(dir.path()), 0);
  EXPECT_TRUE(fs::is_directory(fs::path(path) / "keep"));
}

TEST_F(SettingsTest, DefaultPathUsesTheDataDirOrThePreferenceFolder) {
  EXPECT_EQ(Settings::defaultPath(dir.path()), path);

  // SDL puts the preference folder under XDG_DATA_HOME on Linux; point it into our folder.
  const char* old = getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  const std::string pref = Settings::defaultPath("");
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");

  EXPECT_EQ(pref, dir.file("stickbox/stickbox/settings.json"));
  EXPECT_TRUE(fs::is_directory(fs::path(pref).parent_path()));
}

}  // namespace
}  // namespace sb
