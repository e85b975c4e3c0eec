#pragma once
#include <memory>

#include "platform/ads/AdSdk.h"
#include "platform/core/Component.h"

/// The banner and the main interstitial, through the first ad SDK. Lives on the main camera.
/// On platforms without ads it stays idle: no ad objects exist and the banner calls do nothing.
class admob : public sb::Component {
 public:
  static constexpr const char* kTypeName = "admob";

  /// Set once ads were set up on this platform; the banner calls do nothing while it is false.
  bool canContinue = false;
  std::unique_ptr<sb::InterstitialAd> interstitial;
  std::unique_ptr<sb::BannerView> bannerView;

  void start() override;
  void update() override;

  /// Loads the interstitial again with a new default request.
  void loadNewAd();
  /// Hides the banner (when ads are set up).
  void HideBanner();
  /// Shows the banner (when ads are set up).
  void ShowBanner();
  /// Shows the interstitial if loaded, else asks the second SDK's controller.
  void showInit();

 private:
  bool loadGo = false;
  float loadTimer = 0;
};
