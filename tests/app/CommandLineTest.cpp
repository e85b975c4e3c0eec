#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::CommandLine;
using app::Options;
using ::testing::HasSubstr;

namespace {

TEST(CommandLineTest, AcceptsAFullHeadlessRun) {
  Options o;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({"--headless", "--frames", "120", "--seed", "42", "--script", "s.txt", "--screenshot",
                                  "out.png", "--dump", "state.json", "--out", "shots", "--draw-every-frame",
                                  "--events", "ev.jsonl", "--platform", "iphone", "--ads", "slow,fail", "--feed-base",
                                  "http://127.0.0.1:8931/feeds/", "--data-dir", "/tmp/d", "--content", "c"},
                                 o, error))
      << error;
  EXPECT_EQ(o.mode, Options::Mode::Headless);
  EXPECT_EQ(o.frames, 120);
  ASSERT_TRUE(o.seed.has_value());
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.dump, "state.json");
  EXPECT_EQ(o.outDir, "shots");
  EXPECT_TRUE(o.drawEveryFrame);
  EXPECT_EQ(o.events, "ev.jsonl");
  EXPECT_EQ(o.platform, sb::PlatformKind::IPhone);
  ASSERT_TRUE(o.ads.has_value());
  EXPECT_EQ(o.ads->first, sb::AdFill::Slow);
  EXPECT_EQ(o.ads->second, sb::AdFill::Fail);
  EXPECT_EQ(o.feedBase, "http://127.0.0.1:8931/feeds") << "the feeds' paths are added to it";
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.contentDir, "c");
}

// A window plays a script too, drawn by the renderer asked for, at the size asked for.
TEST(CommandLineTest, AcceptsAWindowRunForABenchmark) {
  Options o;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({"--script", "s.txt", "--renderer", "software", "--window", "1920x1080", "--fps-log",
                                  "--no-installed-pictures"},
                                 o, error))
      << error;
  EXPECT_EQ(o.mode, Options::Mode::Window);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.renderer, sb::RendererChoice::Software);
  EXPECT_EQ(o.windowWidth, 1920);
  EXPECT_EQ(o.windowHeight, 1080);
  EXPECT_TRUE(o.fpsLog);
  EXPECT_EQ(o.installedPictures, std::optional<std::string>(""));
  ASSERT_TRUE(CommandLine::parse({"--renderer", "accelerated"}, o, error)) << error;
  EXPECT_EQ(o.renderer, sb::RendererChoice::Accelerated);
  EXPECT_FALSE(o.installedPictures.has_value()) << "the installation's, unless turned off";
}

TEST(CommandLineTest, ModesWithoutValues) {
  Options o;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({}, o, error));
  EXPECT_EQ(o.mode, Options::Mode::Window);
  // The same Options goes through several parses, so each mode check also shows that the earlier
  // mode was replaced. --content and --packs need no --headless.
  ASSERT_TRUE(CommandLine::parse({"--check-content", "--content", "x", "--packs", "p"}, o, error));
  EXPECT_EQ(o.mode, Options::Mode::CheckContent);
  EXPECT_EQ(o.contentDir, "x");
  EXPECT_EQ(o.packsDir, "p");
  ASSERT_TRUE(CommandLine::parse({"--help"}, o, error));
  EXPECT_EQ(o.mode, Options::Mode::Help);
  ASSERT_TRUE(CommandLine::parse({"--version"}, o, error));
  EXPECT_EQ(o.mode, Options::Mode::Version);
  EXPECT_EQ(CommandLine::version(), std::string("stickbox ") + STICKBOX_VERSION);
  // Either question is answered even on a line that would otherwise be refused.
  ASSERT_TRUE(CommandLine::parse({"--frames", "3", "--version"}, o, error)) << error;
  EXPECT_EQ(o.mode, Options::Mode::Version);
  EXPECT_NE(CommandLine::usage().find("--version"), std::string::npos);
}

TEST(CommandLineTest, RejectsBadValuesNamingThem) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--headless"}, "--headless needs --frames N"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--headless", "--frames", "--seed", "3"}, "--frames needs a value"},
      {{"--headless", "--frames", "0"}, "--frames: \"0\" is not a whole number"},
      {{"--headless", "--frames", "-5"}, "--frames: \"-5\""},
      {{"--headless", "--frames", "12x"}, "--frames: \"12x\""},
      {{"--headless", "--frames", "99999999999"}, "--frames: \"99999999999\""},
      {{"--headless", "--frames", "10", "--seed", "abc"}, "--seed: \"abc\""},
      {{"--headless", "--frames", "10", "--seed", "-1"}, "--seed: \"-1\""},
      {{"--headless", "--frames", "10", "--screenshot", "shot.bmp"}, "--screenshot: \"shot.bmp\" must be a .png"},
      {{"--frames", "10"}, "--frames belongs to a --headless run"},
      {{"--dump", "x.json"}, "--dump belongs to a --headless run"},
      {{"--check-content", "--script", "s"}, "--script belongs to a --headless run"},
      {{"--out", "shots"}, "--out belongs to a --headless run"},
      {{"--draw-every-frame"}, "--draw-every-frame belongs to a --headless run"},
      {{"--events", "e.jsonl"}, "--events belongs to a --headless run"},
      {{"--platform", "android"}, "--platform belongs to a --headless run"},
      {{"--headless", "--frames", "1", "--platform", "Android"}, "--platform: \"Android\" is not android, iphone or other"},
      {{"--headless", "--frames", "1", "--platform"}, "--platform needs a value"},
      {{"--headless", "--frames", "1", "--out"}, "--out needs a value"},
      {{"--headless", "--frames", "1", "--check-content"}, "do not go together"},
      {{"--fast"}, "unknown option \"--fast\""},
      {{"--renderer", "opengl"}, "--renderer: \"opengl\" is not auto, accelerated or software"},
      {{"--renderer"}, "--renderer needs a value"},
      {{"--window", "1280"}, "--window: \"1280\" is not WIDTHxHEIGHT"},
      {{"--window", "0x720"}, "--window: \"0x720\""},
      {{"--window", "1280x-720"}, "--window: \"1280x-720\""},
      {{"--window", "99999x720"}, "--window: \"99999x720\""},
      {{"--headless", "--frames", "1", "--renderer", "software"}, "--renderer belongs to a run in a window"},
      {{"--headless", "--frames", "1", "--fps-log"}, "--fps-log belongs to a run in a window"},
      {{"--check-content", "--window", "800x600"}, "--window belongs to a run in a window"},
      {{"--content"}, "--content needs a value"},
      {{"--packs"}, "--packs needs a value"},
      {{"--ads", "fail"}, "--ads belongs to a --headless run"},
      {{"--headless", "--frames", "1", "--ads", "fail"}, "--ads needs --platform"},
      {{"--headless", "--frames", "1", "--platform", "android", "--ads", "sometimes"}, "--ads: \"sometimes\" is not"},
      {{"--headless", "--frames", "1", "--platform", "android", "--ads", "fill,late"}, "--ads: \"fill,late\""},
      {{"--headless", "--frames", "1", "--platform", "android", "--ads", "fill,"}, "--ads: \"fill,\""},
      {{"--feed-base", "http://127.0.0.1"}, "--feed-base belongs to a --headless run"},
      {{"--headless", "--frames", "1", "--feed-base", "ftp://127.0.0.1"}, "--feed-base: 'ftp://127.0.0.1': only http"},
      {{"--headless", "--frames", "1", "--feed-base", "127.0.0.1:8931"}, "--feed-base: '127.0.0.1:8931': the address has no scheme"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(CommandLine::parse(c.args, o, error)) << ::testing::PrintToString(c.args);
    EXPECT_THAT(error, HasSubstr(c.message)) << ::testing::PrintToString(c.args);
  }
}

}  // namespace
