// Atomic replacement of a file when another copy of the game writes the same file, when links
// are planted where the write goes, and after a writer was killed half way.
#include "platform/services/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/TempDir.h"

namespace {

namespace fs = std::filesystem;

int temporaryFiles(const std::string& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".tmp" ? 1 : 0;
  return n;
}

// Two processes save the same slot over and over, as two copies of the game on one data folder
// do; whoever reads it meanwhile finds one whole version or the other, never a cut or a mix
// (with one temporary name for every writer, one cut the other's file short).
TEST(AtomicFileTest, TwoProcessesWritingOneFileNeverTearIt) {
  sbtest::TempDir dir;
  const std::string path = dir.file("saves/slot1.json");
  const std::string a(300'000, 'a'), b(120'000, 'b');
  std::string error;
  ASSERT_TRUE(sb::writeFileAtomically(path, a, error)) << error;
  constexpr int kRounds = 60;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      std::string why;
      bool ok = true;
      for (int i = 0; i < kRounds; ++i) ok = sb::writeFileAtomically(path, w == 0 ? a : b, why) && ok;
      ::_exit(ok ? 0 : 1);
    }
  }
  int torn = 0, reads = 0;
  for (int done = 0; done < 2;) {
    const std::string seen = sbtest::readFile(path);
    ++reads;
    if (seen != a && seen != b) ++torn;
    for (pid_t& p : writers) {
      int status = 0;
      if (p > 0 && ::waitpid(p, &status, WNOHANG) == p) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every write of the writer went through";
        p = 0;
        ++done;
      }
    }
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  const std::string last = sbtest::readFile(path);
  EXPECT_TRUE(last == a || last == b) << last.size() << " bytes";
  EXPECT_EQ(temporaryFiles(dir.file("saves")), 0);
}

// A link placed where the temporary file used to go, or as the file itself, never has what it
// points to written: the file becomes a plain file of its own.
TEST(AtomicFileTest, ALinkIsNeverWrittenThrough) {
  struct Case {
    const char* what;
    const char* link;  // made beside the file, pointing outside the folder
  } cases[] = {
      {"a link at the old temporary name", "autosave.json.tmp"},
      {"the file itself a link", "autosave.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sbtest::TempDir dir;
    const std::string outside = dir.write("outside/precious.txt", "precious");
    fs::create_directories(dir.file("saves"));
    fs::create_symlink(outside, dir.file(std::string("saves/") + c.link));
    const std::string path = dir.file("saves/autosave.json");
    std::string error;
    ASSERT_TRUE(sb::writeFileAtomically(path, "{\"new\": 1}", error)) << error;
    EXPECT_EQ(sbtest::readFile(outside), "precious");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(sbtest::readFile(path), "{\"new\": 1}");
  }
}

// A writer killed between making its temporary file and renaming it leaves the file; the next
// write of the same file clears it away, and the file itself is whole.
TEST(AtomicFileTest, WhatAKilledWriterLeftIsClearedByTheNextWrite) {
  sbtest::TempDir dir;
  const std::string path = dir.file("settings.json");
  dir.write("settings.json.4242-7.tmp", "{\"half");
  dir.write("other.json.4242-8.tmp", "another file's");
  std::string error;
  ASSERT_TRUE(sb::writeFileAtomically(path, "{}", error)) << error;
  EXPECT_FALSE(fs::exists(dir.file("settings.json.4242-7.tmp")));
  EXPECT_TRUE(fs::exists(dir.file("other.json.4242-8.tmp"))) << "only the file's own are this write's to clear";
  EXPECT_EQ(sbtest::readFile(path), "{}");
}

}  // namespace
