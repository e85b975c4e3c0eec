// Labels' font comes from fontconfig: the family asked for when it is installed, the family of
// whatever stands in for it otherwise, and nothing at all when there is no font.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/TempDir.h"
#include "platform/render/detail/FontLookup.h"

namespace sbtest {
namespace {

// A fontconfig set-up that knows only the fonts in `fontDir` (none when empty).
std::string setUp(const TempDir& dir, const std::string& fontDir) {
  std::string text = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  if (!fontDir.empty()) text += "  <dir>" + fontDir + "</dir>\n";
  text += "  <cachedir>" + dir.file("cache") + "</cachedir>\n</fontconfig>\n";
  return dir.write("fonts.conf", text);
}

TEST(FontLookup, FindsTheInstalledFamily) {
  // fonts-dejavu-core comes with the project's set-up script.
  const sb::detail::FontMatch found = sb::detail::findFont("DejaVu Sans");
  EXPECT_EQ(found.family, "DejaVu Sans");
  EXPECT_TRUE(std::filesystem::is_regular_file(found.file)) << found.file;
}

TEST(FontLookup, NamesTheStandInWhenTheFamilyIsMissing) {
  const sb::detail::FontMatch mono = sb::detail::findFont("DejaVu Sans Mono");
  ASSERT_EQ(mono.family, "DejaVu Sans Mono");
  TempDir dir;
  std::filesystem::create_directories(dir.file("fonts"));
  std::filesystem::copy_file(mono.file, dir.file("fonts/only.ttf"));
  const sb::detail::FontMatch found = sb::detail::findFont("DejaVu Sans", setUp(dir, dir.file("fonts")));
  EXPECT_EQ(found.family, "DejaVu Sans Mono");
  EXPECT_EQ(found.file, dir.file("fonts/only.ttf"));
}

TEST(FontLookup, FindsNothingWithoutFonts) {
  TempDir dir;
  EXPECT_EQ(sb::detail::findFont("DejaVu Sans", setUp(dir, "")).file, "");
  EXPECT_EQ(sb::detail::findFont("DejaVu Sans", dir.file("no-such.conf")).file, "");
}

}  // namespace
}  // namespace sbtest
