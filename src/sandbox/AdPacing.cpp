#include "sandbox/AdPacing.h"

#include "ads/admob.h"
#include "platform/core/Scene.h"

namespace sandbox {

void AdPacing::step(float dt) {
  if (adTimer < kAdInterval && !adReady) adTimer += dt;
  if (adTimer >= kAdInterval && !adReady) {
    adTimer = 0;
    adReady = true;
  }
}

void AdPacing::stepBanner(sb::Scene& scene, float lowerEdge) {
  admob* ads = scene.onMainCamera<admob>();
  if (lowerEdge > kBannerLine) {
    if (!bannerHiden) {
      bannerHiden = true;
      if (ads) ads->HideBanner();
    }
  } else if (bannerHiden) {
    bannerHiden = false;
    if (ads) ads->ShowBanner();
  }
}

bool AdPacing::showDueAd(sb::Scene& scene) {
  // The desktop build never runs inside an editor, so only the due flag and the loaded ad count.
  admob* ads = scene.onMainCamera<admob>();
  if (!ads || !adReady) return false;
  if (!ads->interstitial || !ads->interstitial->isLoaded()) return false;
  showAd(scene);
  adReady = false;
  return true;
}

void AdPacing::showAd(sb::Scene& scene) {
  admob* ads = scene.onMainCamera<admob>();
  if (!ads) return;
  ads->showInit();
  ads->loadNewAd();
}

}  // namespace sandbox
