/*
 * Runs the two ad components on one camera object against fake SDKs and checks which SDK calls
 * they make, in what order and how often. The fakes write each command as text into one shared
 * log, and two flags in that log decide what their loaded and ready queries answer. SetUp installs
 * the fakes before a test adds a component, the first scene frame sets the components up, and the
 * assertions then search the log by prefix. TearDown takes out the fakes and the platform
 * override, which would otherwise outlive the fixture.
 */
#include <gtest/gtest.h>

#include "ads/AppLovin.h"
#include "ads/admob.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/services/PlatformIdentity.h"

namespace {

// Fakes of both SDKs that record every call into one log and answer loaded/ready as told.
struct Log {
  std::vector<std::string> calls;
  bool loaded = false;
  bool ready = false;
  // rfind starting at position 0 can match only there, so this is a starts-with test.
  // "second.load" therefore counts loads of whatever unit follows it.
  int count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }
};

struct FakeInterstitial : sb::InterstitialAd {
  Log& log;
  explicit FakeInterstitial(Log& l) : log(l) {}
  void load(const sb::AdRequest&) override { log.calls.push_back("interstitial.load"); }
  // Reads the flag at each call, so a test can change the answer after the ad was created. Queries
  // are not logged and so do not disturb comparisons of the whole log.
  bool isLoaded() const override { return log.loaded; }
  void show() override { log.calls.push_back("interstitial.show"); }
};

struct FakeBanner : sb::BannerView {
  Log& log;
  explicit FakeBanner(Log& l) : log(l) {}
  void load(const sb::AdRequest&) override { log.calls.push_back("banner.load"); }
  void hide() override { log.calls.push_back("banner.hide"); }
  void show() override { log.calls.push_back("banner.show"); }
};

struct FakeFirst : sb::FirstAdSdk {
  Log& log;
  explicit FakeFirst(Log& l) : log(l) {}
  std::unique_ptr<sb::InterstitialAd> createInterstitial(const std::string& unit) override {
    log.calls.push_back("createInterstitial " + unit);
    return std::make_unique<FakeInterstitial>(log);
  }
  std::unique_ptr<sb::BannerView> createBottomBanner(const std::string& unit) override {
    log.calls.push_back("createBanner " + unit);
    return std::make_unique<FakeBanner>(log);
  }
};

struct FakeSecond : sb::SecondAdSdk {
  Log& log;
  explicit FakeSecond(Log& l) : log(l) {}
  // The callback is dropped and never runs, so the loads seen in these tests do not depend on it.
  void onInitialized(std::function<void()>) override { log.calls.push_back("second.subscribe"); }
  // Logs only the key's length: a key of 86 characters gives "second.key 86".
  void setSdkKey(const std::string& key) override { log.calls.push_back("second.key " + std::to_string(key.size())); }
  void setUserId(const std::string& id) override { log.calls.push_back("second.user " + id); }
  void initialize() override { log.calls.push_back("second.init"); }
  void loadInterstitial(const std::string& unit) override { log.calls.push_back("second.load " + unit); }
  bool isInterstitialReady(const std::string&) const override { return log.ready; }
  void showInterstitial(const std::string& unit) override { log.calls.push_back("second.show " + unit); }
};

struct AdTest : ::testing::Test {
  // Declared before the scene so that it is destroyed after it: the fake ads hold references to
  // this log.
  Log log;
  sb::Scene scene{"SampleScene"};
  sb::Object* camera = nullptr;
  admob* first = nullptr;
  AppLovin* second = nullptr;

  void SetUp() override { sb::AdSdks::install(std::make_shared<FakeFirst>(log), std::make_shared<FakeSecond>(log)); }
  void TearDown() override {
    sb::AdSdks::install(nullptr, nullptr);
    sb::setPlatformOverride(std::nullopt);
  }
  // The override comes first, so it is in force when the components are added and when the frame
  // sets them up.
  void startOn(sb::PlatformKind platform) {
    sb::setPlatformOverride(platform);
    camera = &scene.createObject("Main Camera");
    scene.setMainCamera(camera);
    first = &camera->add<admob>();
    second = &camera->add<AppLovin>();
    scene.frame(0.02f);
  }
  std::string unitOf(const std::string& prefix) const {
    for (const auto& c : log.calls)
      if (c.rfind(prefix, 0) == 0) return c.substr(prefix.size());
    return "<none>";
  }
};

TEST_F(AdTest, PhonesSetUpBothSdksWithTheirUnits) {
  struct Case {
    sb::PlatformKind platform;
    std::size_t interstitialLength, bannerLength;
    bool secondUnitEmpty;
  };
  for (const Case& c : {Case{sb::PlatformKind::Android, 38, 38, false}, Case{sb::PlatformKind::IPhone, 28, 28, true}}) {
    // Without this, the second platform's counts would include the first's calls, and unitOf would
    // find the first platform's units.
    log.calls.clear();
    sb::Scene fresh{"SampleScene"};
    sb::setPlatformOverride(c.platform);
    sb::Object& cam = fresh.createObject("Main Camera");
    auto& a = cam.add<admob>();
    auto& b = cam.add<AppLovin>();
    fresh.frame(0.02f);
    EXPECT_TRUE(a.canContinue);
    EXPECT_TRUE(b.canContinue);
    EXPECT_EQ(unitOf("createInterstitial ").size(), c.interstitialLength);
    EXPECT_EQ(unitOf("createBanner ").size(), c.bannerLength);
    EXPECT_EQ(unitOf("second.load ").empty(), c.secondUnitEmpty);
    if (!c.secondUnitEmpty) {
      EXPECT_EQ(unitOf("second.load ").size(), 16u);
    }
    EXPECT_EQ(log.count("interstitial.load"), 1);
    EXPECT_EQ(log.count("banner.load"), 1);
    EXPECT_EQ(unitOf("second.key "), "86");
    EXPECT_EQ(unitOf("second.user "), "USER_ID");
  }
}

TEST_F(AdTest, DesktopStaysIdleButStillInitialisesTheSecondSdk) {
  startOn(sb::PlatformKind::Other);
  EXPECT_FALSE(first->canContinue);
  EXPECT_FALSE(second->canContinue);
  EXPECT_EQ(first->interstitial, nullptr);
  // None of these four calls may add an entry; the exact list below holds only the second SDK's
  // start-up, with no load.
  first->HideBanner();
  first->ShowBanner();
  first->showInit();
  first->loadNewAd();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"second.subscribe", "second.key 86", "second.user USER_ID",
                                                 "second.init"}));
}

TEST_F(AdTest, BannerCallsBeforeSetUpDoNothing) {
  sb::setPlatformOverride(sb::PlatformKind::Android);
  sb::Object& cam = scene.createObject("Main Camera");
  auto& a = cam.add<admob>();
  a.HideBanner();
  a.ShowBanner();
  EXPECT_TRUE(log.calls.empty());
  scene.frame(0.02f);
  a.HideBanner();
  EXPECT_EQ(log.calls.back(), "banner.hide");
}

TEST_F(AdTest, ShownInterstitialIsReloadedOnceTwoSecondsLater) {
  startOn(sb::PlatformKind::Android);
  log.loaded = true;
  first->showInit();
  EXPECT_EQ(log.count("interstitial.show"), 1);
  // Counted after the show, so the load made at set-up is already in the baseline.
  const int loadsAfterShow = log.count("interstitial.load");
  for (int i = 0; i < 100; ++i) scene.frame(0.02f);  // exactly 2 s: not yet past it
  EXPECT_EQ(log.count("interstitial.load"), loadsAfterShow);
  scene.frame(0.02f);
  EXPECT_EQ(log.count("interstitial.load"), loadsAfterShow + 1);
  // Another 4 s, twice the delay, would show a clock that kept running after the reload.
  for (int i = 0; i < 200; ++i) scene.frame(0.02f);
  EXPECT_EQ(log.count("interstitial.load"), loadsAfterShow + 1) << "one reload per show";
}

TEST_F(AdTest, FallsBackToTheSecondSdkWhenTheFirstIsNotLoaded) {
  startOn(sb::PlatformKind::Android);
  log.loaded = false;
  log.ready = false;
  first->showInit();
  EXPECT_EQ(log.count("second.show"), 0) << "nothing ready anywhere: nothing shown";
  log.ready = true;
  first->showInit();
  EXPECT_EQ(log.count("interstitial.show"), 0);
  EXPECT_EQ(log.count("second.show"), 1);
  const int loads = log.count("second.load");
  // 101 frames of 0.02 s make 2.02 s, one frame past the delay.
  for (int i = 0; i < 101; ++i) scene.frame(0.02f);
  EXPECT_EQ(log.count("second.load"), loads + 1);
}

}  // namespace
