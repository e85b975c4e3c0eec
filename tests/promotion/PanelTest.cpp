// Both panels against a real HTTP server on 127.0.0.1: what a player sees and what a tap opens,
// for good feeds, hostile feeds and pictures, and servers that are slow.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>

#include "common/LogCapture.h"
#include "platform/core/Random.h"
#include "promotion/FeedText.h"
#include "promotion/LoadCustomAd.h"
#include "promotion/PanelFixture.h"
#include "promotion/loadPicture.h"

namespace promotest {
namespace {

// Slot n's picture lives at <pictures>n on the test server. A route is never replaced while a
// request may still be running it, so cases that differ use paths of their own.
std::vector<FeedSlot> localGames(const sb::test::TestHttpServer& server, int count = 5,
                                 const std::string& pictures = "/pic/") {
  std::vector<FeedSlot> s;
  // The store link is only compared and recorded, while the picture address must really answer, so
  // it points at the test server.
  for (int n = 1; n <= count; ++n) s.push_back({gameLink(n), server.url(pictures + std::to_string(n))});
  return s;
}

class PanelTest : public PanelFixture {
 protected:
  void serve(const std::string& path, std::string body, int status = 200) {
    // The handler owns the body and status, because it runs for requests that arrive after serve()
    // has returned.
    server.route(path, [body = std::move(body), status](const Request&, Reply& out) { out.respond(status, body); });
  }
  void servePictures() {
    for (int n = 1; n <= 5; ++n) serve("/pic/" + std::to_string(n), solidPng(8, 4, 0, 200, 0));
  }
  // Reads the link from the controller on the main camera, so newScene() must have been called
  // first.
  std::string own() const { return scene->onMainCamera<display>()->globalGame; }
  // The panel is shown exactly when every piece of it is.
  template <class T>
  void expectShown(const T& p, bool shown) {
    // Checks the panel's flag, its picture, its label and its frame together, so a panel that is
    // only partly switched on fails.
    EXPECT_EQ(p.loadedImg, shown);
    EXPECT_EQ(p.object().template get<sb::UiImage>()->enabled(), shown);
    EXPECT_EQ(p.text->template get<sb::Label>()->enabled(), shown);
    EXPECT_EQ(p.okvir->activeSelf(), shown);
  }
};

TEST_F(PanelTest, ShowsTheDrawnGamesPictureAndATapOpensItsStorePage) {
  std::string headers;
  // The handler runs while the server answers and the test reads the same string, so both take
  // this lock.
  std::mutex headerMutex;
  newScene();
  // All the weight is on slot 2, so every draw from 0 to 99 picks it and the random source does
  // not matter.
  const std::string feed = feedText(localGames(server), {"0", "100", "0", "0", "0"});
  server.route("/feed", [&](const Request& req, Reply& out) {
    {
      std::lock_guard lock(headerMutex);
      headers = req.raw;
    }
    out.respond(200, feed);
  });
  serve("/pic/2", solidPng(8, 4, 0, 0, 255));
  LoadCustomAd& p = addPanel<LoadCustomAd>("/feed");
  expectShown(p, false);
  ASSERT_TRUE(runUntil([&] { return p.loadedImg; }));
  expectShown(p, true);
  EXPECT_TRUE(p.loadedText);
  EXPECT_EQ(p.textFromWWW, feed);
  EXPECT_EQ(p.urlPic2, gameLink(2));
  EXPECT_EQ(p.img2Num, 100);
  EXPECT_EQ(p.pressUrl, gameLink(2));
  {
    std::lock_guard lock(headerMutex);
    // The line breaks at both ends pin the whole header line, so extra text before or after the
    // value would fail.
    EXPECT_NE(headers.find("\r\nUser-Agent: Mozilla / 5.0(Windows NT 10.0; WOW64) AppleWebKit / 537.36(KHTML, like "
                           "Gecko) Chrome / 55.0.2883.87 Safari / 537.36\r\n"),
              std::string::npos)
        << headers;
  }
  // The picture is on screen: the middle of the panel is the picture's blue.
  frame();
  const sb::Image shot = window->capture();
  // Four bytes per pixel, row by row: (180 * 640 + 320) * 4 = 462080 is the red byte of the middle
  // pixel, and blue is two bytes further on.
  const std::size_t at = (static_cast<std::size_t>(kPanelY) * kW + static_cast<std::size_t>(kPanelX)) * 4;
  EXPECT_LT(shot.rgba[at], 40);
  EXPECT_GT(shot.rgba[at + 2], 200);

  tapPanel();
  EXPECT_EQ(openedLinks(), std::vector<std::string>{gameLink(2)});
}

TEST_F(PanelTest, DrawsOverManySeedsLandNearTheWeightsAndNeverOnThisGame) {
  // Slot 3 is this game: its share goes to slot 1, so 40 + 20, 30, 0, 10 percent.
  servePictures();
  newScene();
  std::vector<FeedSlot> slots = localGames(server);
  // own() reads from the current scene, which is why a scene is made before the loop builds its
  // own.
  slots[2].link = own();
  serve("/feed", feedText(slots, {"40", "30", "20", "10", "0"}));
  std::map<std::string, int> shown;
  int nothing = 0;
  // With 150 draws a 60 percent share has a standard deviation of about 4 points, so the margin of
  // 12 is about three of them; the smaller shares get margins in a similar proportion.
  const int kSeeds = 150;
  for (int seed = 0; seed < kSeeds; ++seed) {
    newScene();
    // Seeded before the panel exists, so its draw starts from a known state in each round.
    sb::Random::seed(static_cast<std::uint64_t>(seed));
    LoadCustomAd& p = addPanel<LoadCustomAd>("/feed");
    if (runUntil([&] { return p.loadedImg; })) ++shown[p.pressUrl];
    else ++nothing;
  }
  EXPECT_EQ(nothing, 0);
  // count() does not add an entry to the map, whereas the [] used below creates a zero for a game
  // that was never shown.
  EXPECT_EQ(shown.count(own()), 0u);
  auto share = [&](int n) { return 100.0 * shown[gameLink(n)] / kSeeds; };
  EXPECT_NEAR(share(1), 60, 12);
  EXPECT_NEAR(share(2), 30, 10);
  EXPECT_NEAR(share(4), 10, 7);
  EXPECT_EQ(shown[gameLink(5)], 0);
}

// Each of these leaves the panel hidden, opens nothing on a tap and never crashes; the reason
// goes to the log.
TEST_F(PanelTest, HostileFeedsAndPicturesLeaveThePanelHidden) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> feed;  // given where its pictures are
    std::function<void(Reply&)> picture;                  // slot 1's picture
    const char* logged;
  };
  const auto goodFeed = [this](const std::string& pics) {
    return feedText(localGames(server, 5, pics), {"100", "0", "0", "0", "0"});
  };
  const auto png = [](Reply& out) { out.respond(200, solidPng(8, 4, 0, 200, 0)); };
  const Case cases[] = {
      {"feed without its start marker", [&](const std::string& pics) { return goodFeed(pics).substr(goodFeed(pics).find("KRAJ!!!")); }, png,
       "POCETAK!!!"},
      {"feed that is huge", [&](const std::string& pics) { return goodFeed(pics) + std::string(200'000, '#'); }, png, "bytes long"},
      {"feed without a weight's marker",
       [&](const std::string& pics) { return feedText(localGames(server, 5, pics), {"100", "0"}); }, png, "START3!!!"},
      {"feed with a negative weight",
       [&](const std::string& pics) { return feedText(localGames(server, 5, pics), {"-100", "200", "0", "0", "0"}); },
       png, "negative"},
      {"feed linking to a script",
       [&](const std::string& pics) {
         auto s = localGames(server, 5, pics);
         s[0].link = "javascript:alert(1)";
         return feedText(s, {"100", "0", "0", "0", "0"});
       },
       png, "javascript"},
      {"feed error", nullptr, png, "404"},
      {"picture error", goodFeed, [](Reply& out) { out.respond(500, "broken"); }, "500"},
      {"picture that is text", goodFeed, [](Reply& out) { out.respond(200, "<html>not a picture</html>"); },
       "refused"},
      {"picture that claims to be enormous", goodFeed,
       [](Reply& out) {
         const auto b = sb::test::PngWriter::headerOnly(30000, 30000);
         out.respond(200, std::string(b.begin(), b.end()));
       },
       "larger than"},
      {"picture larger than any picture may be", goodFeed,
       [](Reply& out) { out.respond(200, std::string(3u << 20, 'x')); }, "failed"},
      {"picture that stops half way", goodFeed,
       [](Reply& out) {
         const std::string b = solidPng(64, 64, 0, 200, 0);
         out.send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(b.size()) + "\r\n\r\n" +
                  b.substr(0, b.size() / 2));
       },
       "failed"},
  };
  std::vector<std::atomic<int>> pictureHits(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    newScene();
    const std::string dir = "/case" + std::to_string(i);
    if (c.feed) serve(dir + "/feed", c.feed(dir + "/pic/"));
    else serve(dir + "/feed", "gone", 404);
    server.route(dir + "/pic/1", [&hits = pictureHits[i], pic = c.picture](const Request&, Reply& out) {
      ++hits;
      pic(out);
    });
    sbtest::LogCapture log;
    LoadCustomAd& p = addPanel<LoadCustomAd>(dir + "/feed");
    ASSERT_TRUE(runUntil([&] { return log.has({c.logged}) || p.loadedImg; })) << "nothing logged";
    for (int i = 0; i < 5; ++i) frame();
    expectShown(p, false);
    tapPanel();
    p.onPictureUrlClick();
    EXPECT_TRUE(openedLinks().empty());
    // A feed that is refused asks for no picture at all.
    if (c.feed && std::string(c.name).rfind("feed", 0) == 0) {
      EXPECT_EQ(pictureHits[i], 0);
    }
  }
}

// Reading a feed stops at the first field it cannot read: the panel keeps the fields read before
// it, leaves the others as they were, and asks for no picture.
TEST_F(PanelTest, AFeedThatStopsPartWayKeepsTheFieldsReadBeforeIt) {
  newScene();
  std::atomic<int> pictureHits{0};
  server.route("/stop/pic/1", [&](const Request&, Reply& out) {
    ++pictureHits;
    out.respond(200, solidPng(8, 4, 0, 200, 0));
  });
  const std::vector<FeedSlot> games = localGames(server, 5, "/stop/pic/");
  serve("/stop/weighted", feedText(games, {"70", "30"}));  // no "START3!!!"
  serve("/stop/fixed", feedText(games).substr(0, feedText(games).find("KRAJ4!!!")));
  sbtest::LogCapture log;
  LoadCustomAd& weighted = addPanel<LoadCustomAd>("/stop/weighted");
  weighted.img3Num = 7;
  weighted.img4Num = 8;
  loadPicture& fixed = addPanel<loadPicture>("/stop/fixed");
  fixed.imgPic2 = "kept";
  ASSERT_TRUE(runUntil([&] { return log.has({"START3!!!"}) && log.has({"KRAJ4!!!"}); }));
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(weighted.urlPic5, games[4].link);
  EXPECT_EQ(weighted.imgPic5, games[4].picture);
  EXPECT_EQ((std::vector<int>{weighted.img1Num, weighted.img2Num, weighted.img3Num, weighted.img4Num, weighted.img5Num}),
            (std::vector<int>{70, 30, 7, 8, 0}));
  EXPECT_EQ(fixed.urlPic2, games[1].link);
  EXPECT_EQ(fixed.imgPic2, "kept");
  expectShown(weighted, false);
  expectShown(fixed, false);
  EXPECT_EQ(pictureHits, 0);
}

TEST_F(PanelTest, ASlowFeedServerDoesNotHoldUpFrames) {
  newScene();
  servePictures();
  std::atomic<bool> answered{false};
  const std::string feed = feedText(localGames(server), {"100", "0", "0", "0", "0"});
  server.route("/feed", [&](const Request&, Reply& out) {
    // The answer is held back for up to 1000 waits of 10 ms, far longer than the 60 frames below
    // take with their 1 ms sleeps.
    holdUntilReleased();
    answered = true;
    out.respond(200, feed);
  });
  LoadCustomAd& p = addPanel<LoadCustomAd>("/feed");
  const std::uint64_t before = scene->time().frameCount();
  // Waits until the request has reached the server, so the frames that follow really run during
  // the hold.
  ASSERT_TRUE(runUntil([&] { return server.hits() == 1; }));
  // Frames go on while the server sits on the answer: a frame that waited for it would only
  // get here once the server had given up holding.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_FALSE(answered);
  EXPECT_GE(scene->time().frameCount() - before, 60u);
  expectShown(p, false);
  // Lets the handler answer; the panel must then carry on to the picture as usual.
  released = true;
  EXPECT_TRUE(runUntil([&] { return p.loadedImg; }));
}

TEST_F(PanelTest, ATapBeforeThePictureHasArrivedOpensNothing) {
  newScene();
  std::atomic<bool> asked{false};
  serve("/feed", feedText(localGames(server), {"100", "0", "0", "0", "0"}));
  server.route("/pic/1", [&](const Request&, Reply& out) {
    // Set before the hold, so the test knows the feed was accepted and the picture is on its way
    // but not delivered.
    asked = true;
    holdUntilReleased();
    out.respond(200, solidPng(8, 4, 0, 200, 0));
  });
  LoadCustomAd& p = addPanel<LoadCustomAd>("/feed");
  ASSERT_TRUE(runUntil([&] { return asked.load(); }));
  tapPanel();
  p.onPictureUrlClick();
  EXPECT_TRUE(openedLinks().empty());
  released = true;
  ASSERT_TRUE(runUntil([&] { return p.loadedImg; }));
  tapPanel();
  // Exactly one link: the two early attempts were dropped, not kept until the picture came.
  EXPECT_EQ(openedLinks(), std::vector<std::string>{gameLink(1)});
}

// Each scene downloads through the client it was given: one given none (a tool's, a test's)
// asks no server anything, for either panel, and shows nothing.
TEST_F(PanelTest, PanelsOfASceneGivenNoWebClientAskNothing) {
  std::atomic<int> asked{0};
  server.route("/feed", [&](const Request&, Reply& out) {
    ++asked;
    out.respond(200, feedText(localGames(server), {"100", "0", "0", "0", "0"}));
  });
  newScene();
  scene->provide(std::shared_ptr<promotion::PromoClient>());
  LoadCustomAd& weighted = addPanel<LoadCustomAd>("/feed");
  loadPicture& fixed = addPanel<loadPicture>("/feed");
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(asked.load(), 0);
  EXPECT_FALSE(weighted.loadedText);
  EXPECT_FALSE(fixed.loadedText);
  expectShown(weighted, false);
  expectShown(fixed, false);
}

TEST_F(PanelTest, TwoSlotPanelShowsTheOtherGameWhenTheFirstIsThisOne) {
  newScene();
  servePictures();
  std::string headers;
  std::mutex headerMutex;
  struct Case {
    const char* name;
    int ownSlots;  // bit 0: slot 1 is this game, bit 1: slot 2
    int shown;     // 0: nothing
  };
  int round = 0;
  for (const Case& c : {Case{"slot 1 is another game", 0, 1}, Case{"slot 1 is this game", 1, 2},
                        Case{"both are this game: slot 2 as it is", 3, 2}}) {
    SCOPED_TRACE(c.name);
    newScene();
    const std::string path = "/paste" + std::to_string(++round);
    std::vector<FeedSlot> slots = localGames(server, 2);
    if (c.ownSlots & 1) slots[0].link = own();
    if (c.ownSlots & 2) slots[1].link = own();
    const std::string feed = feedText(slots) + weightField(1, "not read");
    server.route(path, [&, feed](const Request& req, Reply& out) {
      {
        std::lock_guard lock(headerMutex);
        headers = req.raw;
      }
      out.respond(200, feed);
    });
    sbtest::LogCapture log;
    loadPicture& p = addPanel<loadPicture>(path);
    ASSERT_TRUE(runUntil([&] { return p.loadedImg || log.has({"nothing shown"}); }));
    expectShown(p, c.shown != 0);
    tapPanel();
    const std::vector<std::string> expected =
        c.shown ? std::vector<std::string>{slots[static_cast<std::size_t>(c.shown - 1)].link} : std::vector<std::string>{};
    EXPECT_EQ(openedLinks(), expected);
    {
      std::lock_guard lock(mutex);
      opened.clear();
    }
    std::lock_guard lock(headerMutex);
    EXPECT_EQ(headers.find("Mozilla"), std::string::npos);
  }
}

}  // namespace
}  // namespace promotest
