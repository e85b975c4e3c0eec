#include "FakeAds.h"
#include "SandboxFixture.h"
#include "ads/admob.h"
#include "platform/services/PlatformIdentity.h"
#include "sandbox/cameraButton.h"

namespace {

struct AdsAndBannerTest : sbtest::SandboxFixture {
  sbtest::AdLog log;
  admob* ads = nullptr;
  cameraButton* button = nullptr;

  void SetUp() override {
    sb::setPlatformOverride(sb::PlatformKind::Android);
    sb::AdSdks::install(std::make_shared<sbtest::FakeFirstSdk>(log), nullptr);
    ads = &cam.add<admob>();
    button = &scene.createObject("InventoryButton").add<cameraButton>();
    scene.frame(0.02f);  // admob sets up before its first frame
  }
  // The fake SDK reports into this fixture's log, so leaving it installed would let a later test
  // call into a log that no longer exists.
  void TearDown() override {
    sb::AdSdks::install(nullptr, nullptr);
    sb::setPlatformOverride(std::nullopt);
  }
  // Adding 0.5 rounds to whole frames: 49.5 / 0.1 may land just under 495, and a bare cast would
  // then drop a frame. The seconds are game seconds only while the time scale is 1.
  void advanceGameSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) scene.frame(0.1f);
  }
};

TEST_F(AdsAndBannerTest, AnInterstitialIsDueEveryFiftyGameSecondsAndShownOnlyWhenLoaded) {
  advanceGameSeconds(49.5f);
  EXPECT_FALSE(d.adPacing.adReady);
  advanceGameSeconds(1.0f);
  EXPECT_TRUE(d.adPacing.adReady);
  advanceGameSeconds(100);
  EXPECT_TRUE(d.adPacing.adReady) << "the timer waits while an ad is due";
  EXPECT_FLOAT_EQ(d.adPacing.adTimer, 0);

  log.loaded = false;
  button->callShowInit();
  EXPECT_EQ(log.count("show"), 0) << "nothing loaded: nothing shown, still due";
  EXPECT_TRUE(d.adPacing.adReady);

  log.loaded = true;
  const int loads = log.count("load");
  button->callShowInit();
  EXPECT_EQ(log.count("show"), 1);
  EXPECT_EQ(log.count("load"), loads + 1) << "the next one is requested at once";
  EXPECT_FALSE(d.adPacing.adReady);
  button->callShowInit();
  EXPECT_EQ(log.count("show"), 1) << "one ad per due period";
}

TEST_F(AdsAndBannerTest, SlowMotionStretchesThePacing) {
  scene.time().setTimeScale(0.5f);
  advanceGameSeconds(99);  // 49.5 s of game time
  EXPECT_FALSE(d.adPacing.adReady);
  advanceGameSeconds(2);
  EXPECT_TRUE(d.adPacing.adReady);
}

TEST_F(AdsAndBannerTest, BannerShowsOnlyWhileTheCameraLooksAtTheBottom) {
  // Half-height 5: the lower edge is at camera y - 5; the line is -7.53.
  struct Step {
    float cameraY;
    bool hidden;
  };
  log.calls.clear();
  const Step steps[] = {{0, true}, {-2.52f, true}, {-2.54f, false}, {-4, false}, {1, true}};
  int hides = 0, shows = 0;
  for (const Step& s : steps) {
    cam.transform().setPosition(sb::Vec3{0, s.cameraY, -10});
    scene.frame(0.02f);
    scene.frame(0.02f);
    EXPECT_EQ(d.adPacing.bannerHiden, s.hidden) << "camera y " << s.cameraY;
  }
  for (const auto& c : log.calls) {
    hides += c == "hide";
    shows += c == "showBanner";
  }
  // Set-up already hid it (camera at 0); then one show and one hide: once per change of mind.
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(shows, 1);
}

TEST_F(AdsAndBannerTest, ThingsListHidesTheBannerAndClosingShowsItOnlyIfTheCameraAllows) {
  sb::Object& list = scene.createObject("ThingsList");
  sb::Object& x = scene.createObject("XButton");
  d.invList = &list;
  d.xButton = &x;
  auto& xb = x.add<cameraButton>();
  cam.transform().setPosition(sb::Vec3{0, -4, -10});  // the camera rule wants the banner
  scene.frame(0.02f);
  log.calls.clear();
  button->OnClickThingsButton();
  EXPECT_EQ(log.count("hide"), 1);
  EXPECT_TRUE(list.activeSelf());
  xb.OnClickXButton();
  EXPECT_EQ(log.count("showBanner"), 1);
  EXPECT_FALSE(list.activeSelf());
  EXPECT_FALSE(x.activeSelf());

  // The lower edge is now at 3 - 5 = -2, well above the line, so closing the list must leave the
  // count of banner shows at 1.
  cam.transform().setPosition(sb::Vec3{0, 3, -10});  // now it does not
  scene.frame(0.02f);
  x.setActive(true);
  button->OnClickThingsButton();
  xb.OnClickXButton();
  EXPECT_EQ(log.count("showBanner"), 1);
}

}  // namespace
