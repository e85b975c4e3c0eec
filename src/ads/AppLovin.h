#pragma once
#include <string>

#include "platform/core/Component.h"

/// The second ad SDK's interstitial, the fallback of admob. Lives on the main camera.
class AppLovin : public sb::Component {
 public:
  static constexpr const char* kTypeName = "AppLovin";

  /// Set once an interstitial was requested on this platform.
  bool canContinue = false;

  void start() override;
  void update() override;

  /// Asks the second SDK to load an interstitial for the unit in use.
  void loadNewAd();
  /// Shows the second SDK's interstitial if one is ready.
  void showInit();

 private:
  std::string initAdId;
  bool loadGo = false;
  float loadTimer = 0;
};
