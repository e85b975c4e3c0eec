// What a headless run can make of the outside world: stand-in ad SDKs that fill, fail or are
// slow, promotion feeds served from an address of the run's choosing, and links the game opens
// written to the event log instead of reaching the system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "common/HeadlessRun.h"
#include "common/LogCapture.h"
#include "platform/ads/AdFakes.h"
#include "platform/services/PngWriter.h"
#include "platform/services/TestHttpServer.h"
#include "promotion/FeedText.h"

namespace {

using nlohmann::json;
using sbtest::componentFields;

const std::vector<std::filesystem::path> kSandbox = {sbtest::shipped("scenes/SampleScene.json")};
const std::vector<std::filesystem::path> kMenu = {sbtest::shipped("scenes/menu.json")};

std::vector<json> eventsOf(const std::string& path, const std::string& kind) {
  std::vector<json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    json e = json::parse(line);
    if (e["event"] == kind) out.push_back(std::move(e));
  }
  return out;
}

// An Android run whose ad timer runs out at once: one inventory page tap before a slow ad could
// arrive and one after. Play goes on whatever the SDKs do; only what is shown differs.
TEST(RunnerPhoneTest, StandInAdsFillFailOrArriveLate) {
  struct Case {
    const char* ads;  // nullptr: not given
    int firstShown;
    int firstFailed;
    bool bannerAtStart;  // once the view's lower edge is below the line
    bool secondReady;    // at the end
  };
  const Case cases[] = {
      {nullptr, 1, 0, true, true},
      {"fill", 1, 0, true, true},
      // The first SDK has nothing to show, so the ad check never passes and the second SDK's
      // ad, ready or not, is never asked for: the fallback only serves a first ad lost between
      // the check and the show.
      {"fail", 0, 1, false, false},
      {"fail,fill", 0, 1, false, true},
      // Nothing is loaded at the first tap; the ad that arrives 3 s later is shown at the next.
      {"slow", 1, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ads ? c.ads : "default");
    sbtest::HeadlessRun run(260, kSandbox);
    run.options.platform = sb::PlatformKind::Android;
    if (c.ads) {
      std::string error;
      app::Options parsed;
      ASSERT_TRUE(app::CommandLine::parse({"--headless", "--frames", "1", "--platform", "android", "--ads", c.ads},
                                          parsed, error))
          << error;
      run.options.ads = parsed.ads;
    }
    run.options.events = run.dir.file("events.jsonl");
    run.script(
        "set \"Main Camera\" Camera.halfHeight 8\n"
        "set \"Main Camera\" display.adTimer 49.99\n"
        "wait 3\n"
        "dump start.json\n"
        "tap Page2\n"
        "wait 1\n"
        "dump early.json\n"
        "wait 200\n"
        "tap Page1\n"
        "wait 1\n");
    ASSERT_EQ(run.run(), 0);
    const json start = run.dump("start.json");
    EXPECT_EQ(start["ads"]["first"]["banner"]["shown"], c.bannerAtStart);
    const json early = run.dump("early.json");
    const json end = run.dump();
    const json& first = end["ads"]["first"]["interstitials"];
    EXPECT_EQ(first["shown"], c.firstShown);
    EXPECT_EQ(first["failed"], c.firstFailed);
    EXPECT_EQ(end["ads"]["second"]["interstitials"]["ready"], c.secondReady);
    EXPECT_EQ(end["ads"]["second"]["interstitials"]["shown"], 0);
    const bool slow = c.ads && std::string(c.ads) == "slow";
    EXPECT_EQ(early["ads"]["first"]["interstitials"]["shown"], slow ? 0 : c.firstShown) << "the first tap";
    if (slow) {
      EXPECT_EQ(start["ads"]["first"]["interstitials"]["pending"], 1);
      EXPECT_EQ(end["ads"]["first"]["banner"]["shown"], true) << "the banner arrived late";
      EXPECT_EQ(end["frame"], 260);
      const auto late = eventsOf(run.options.events, "ad");
      const bool arrivedLate = std::any_of(late.begin(), late.end(), [](const json& e) {
        return e["call"] == "interstitial.loaded" && std::abs(e["frame"].get<int>() - 180) <= 2;
      });
      EXPECT_TRUE(arrivedLate) << "3 s after the load asked for at start";
    }
    // The pacing waits for an ad to show; without one it stays due.
    auto objects = sbtest::objectsByPath(end);
    const json* d = componentFields(objects["Main Camera"], "display");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ((*d)["adReady"], c.firstShown == 0);
  }
}

// The menu's panel fetched from the run's own server; a tap on it opens the promoted game's
// page, which a headless run only logs.
TEST(RunnerPhoneTest, FeedBaseServesThePanelAndATapIsLoggedNotOpened) {
  sb::test::TestHttpServer server;
  const auto png = sb::test::PngWriter::image(8, 4, 6, std::vector<std::uint8_t>(8 * 4 * 4, 200));
  server.route("/pic.png", [&](const auto&, auto& out) { out.respond(200, std::string(png.begin(), png.end())); });
  const std::string feed =
      promotest::feedText({{promotest::gameLink(1), server.url("/pic.png")}, {promotest::gameLink(2), ""}});
  server.route("/10hyd/raw", [&](const auto&, auto& out) { out.respond(200, feed); });

  // Frames of the menu are quick, so give the download a couple of seconds of them.
  sbtest::HeadlessRun run(1200, kMenu);
  run.options.feedBase = server.url("");
  run.options.events = run.dir.file("events.jsonl");
  run.script("wait 1190\ntap PromoPanel\nwait 2\n");
  sbtest::LogCapture log;
  ASSERT_EQ(run.run(), 0);
  auto objects = sbtest::objectsByPath(run.dump());
  const json* panel = componentFields(objects["PromoCanvas/PromoPanel"], "loadPicture");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ((*panel)["url2"], server.url("/10hyd/raw"));
  ASSERT_EQ((*panel)["loadedImg"], true) << "the picture did not arrive in time";
  const auto links = eventsOf(run.options.events, "link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]["url"], promotest::gameLink(1));
  EXPECT_FALSE(links[0].contains("refused"));
  EXPECT_TRUE(log.has({"not opening", "store.example.com/game1"}));
}

// A feed that is not UTF-8 (a server in another encoding) lands in the panel's text fields, and
// the dumps after it still get written.
TEST(RunnerPhoneTest, AFeedThatIsNotUtf8StillLetsTheRunDump) {
  sb::test::TestHttpServer server;
  const std::string feed = "Igre za djecu \xE8 \xF0\n" + promotest::feedText({{"https://store.example.com/\xE8", ""},
                                                                               {promotest::gameLink(2), ""}});
  server.route("/10hyd/raw", [&](const auto&, auto& out) { out.respond(200, feed); });
  sbtest::HeadlessRun run(600, kMenu);
  run.options.feedBase = server.url("");
  run.script("wait 590\ndump feed.json\n");
  ASSERT_EQ(run.run(), 0);
  for (const json& dump : {run.dump("feed.json"), run.dump()}) {
    auto objects = sbtest::objectsByPath(dump);
    const json* panel = componentFields(objects["PromoCanvas/PromoPanel"], "loadPicture");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ((*panel)["loadedText"], true) << "the feed did not arrive in time";
    EXPECT_EQ((*panel)["textFromWWW"].get<std::string>().rfind("Igre za djecu \uFFFD \uFFFD\n", 0), 0u);
    EXPECT_EQ((*panel)["urlPic1"], "https://store.example.com/\uFFFD");
  }
}

}  // namespace
