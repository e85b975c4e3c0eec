// Whole-file reads under a byte bound: content larger than one read piece arrives whole, a file
// at the bound passes, one past it is refused, and a source that never ends stops at the bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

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

TEST(BoundedFileTest, ASourceWithoutEndStopsPastTheBound) {
  std::string out, error;
  EXPECT_FALSE(sb::readBoundedFile("/dev/zero", 50'000, out, error));
  EXPECT_NE(error.find("more than the 50000 bytes allowed"), std::string::npos) << error;
}

}  // namespace
