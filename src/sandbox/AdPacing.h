#pragma once

namespace sb {
class Scene;
}

namespace sandbox {

/// When the sandbox may show an interstitial, and the banner rule. Interstitials become due a
/// fixed stretch of game time apart (slow motion and pause stretch it); the control bar shows
/// a due one when the player closes a panel. The banner shows only while the camera looks low
/// enough that it covers no play.
class AdPacing {
 public:
  /// The banner shows only while the camera's lower edge is at or below this height.
  static constexpr float kBannerLine = -7.53f;
  /// Game seconds between interstitials becoming due.
  static constexpr float kAdInterval = 50;

  /// Counts `dt` game seconds towards the next interstitial; the count waits while one is due.
  void step(float dt);
  /// Hides or shows the banner as the camera's lower edge crosses the line.
  void stepBanner(sb::Scene& scene, float lowerEdge);
  /// Shows the due interstitial, if an ad SDK has one loaded, and starts the next period.
  /// False when nothing was due or loaded.
  bool showDueAd(sb::Scene& scene);

  // Content and the dump see these through the scene controller.
  float adTimer = 0;
  bool adReady = false;
  bool bannerHiden = false;

 private:
  /// Shows an interstitial through admob, then asks it for the next one.
  static void showAd(sb::Scene& scene);
};

}  // namespace sandbox
