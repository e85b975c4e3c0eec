// Whole-file reads under a byte bound: content larger than one read piece arrives whole, a file
// at the bound passes, one past it is refused, and what is not a plain file is never read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/FileAccess.h"
#include "platform/core/JsonReader.h"

namespace {

namespace fs = std::filesystem;

std::string patterned(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
  return s;
}

TEST(BoundedFileTest, ReadsWholeFilesUpToTheBoundAndRefusesLarger) {
  const fs::path dir = fs::temp_directory_path() / ("sb_bounded_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* what;
    std::size_t bytes, bound;
    bool ok;
  } cases[] = {
      {"empty", 0, 100, true},
      {"several read pieces", 100'000, 200'000, true},
      {"exactly the bound", 40'000, 40'000, true},
      {"one byte over", 40'001, 40'000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = patterned(c.bytes);
    const fs::path p = dir / "f.txt";
    std::ofstream(p, std::ios::binary) << text;
    std::string out = "stale", error;
    EXPECT_EQ(sb::readBoundedFile(p.string(), c.bound, out, error), c.ok) << error;
    if (c.ok) EXPECT_EQ(out, text);
    else EXPECT_NE(error.find("allowed"), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

// A FIFO with nobody at its other end, a device or a folder at a path the game reads or writes
// is refused at once with a message naming the path; before, reading a FIFO waited for a writer
// for ever and a device was read until the bound.
TEST(BoundedFileTest, WhatIsNotAPlainFileIsRefusedWithoutWaiting) {
  const fs::path dir = fs::temp_directory_path() / ("sb_special_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_symlink(fifo, dir / "link");
  struct Case {
    std::string path;
    const char* what;
  } cases[] = {
      {fifo, "FIFO"},
      {(dir / "link").string(), "FIFO"},
      {"/dev/zero", "a device"},
      {(dir / "folder").string(), "a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string out = "stale", error;
    EXPECT_FALSE(sb::readBoundedFile(c.path, 50'000, out, error));
    EXPECT_EQ(out, "stale");
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(sb::writeWholeFile(c.path, "x", error));
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
  }
  // With a reader at the other end a FIFO opens for writing, and is still no file to write.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string error;
  EXPECT_FALSE(sb::writeWholeFile(fifo, "x", error));
  EXPECT_NE(error.find("FIFO"), std::string::npos) << error;
  char byte;
  EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reached the pipe";
  ::close(reader);
  // A plain file behind a link is read and written as ever.
  fs::create_symlink(dir / "plain.txt", dir / "to_plain");
  ASSERT_TRUE(sb::writeWholeFile((dir / "to_plain").string(), "kept", error)) << error;
  std::string out;
  ASSERT_TRUE(sb::readBoundedFile((dir / "plain.txt").string(), 100, out, error)) << error;
  EXPECT_EQ(out, "kept");
  fs::remove_all(dir);
}

}  // namespace
