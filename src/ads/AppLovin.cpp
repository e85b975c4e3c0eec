/*
 * Starts the second ad SDK, picks the ad unit for the platform and requests a first interstitial.
 * A successful showInit() sets loadGo, which update() turns into one new request after the delay.
 * start() has to run first, since it fills the unit id the other methods pass on.
 */
#include "ads/AppLovin.h"

#include "ads/AdSettings.h"
#include "ads/ReloadTimer.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Scene.h"
#include "platform/services/PlatformIdentity.h"

void AppLovin::start() {
  sb::SecondAdSdk& sdk = sb::AdSdks::second();
  sdk.onInitialized([] {});
  sdk.setSdkKey(ads::kAppLovinSdkKey);
  sdk.setUserId(ads::kAppLovinUserId);
  sdk.initialize();
  canContinue = false;
  const sb::PlatformKind platform = sb::currentPlatform();
  if (platform == sb::PlatformKind::Other) return;
  canContinue = true;
  // Any platform that is neither Other nor Android gets the iPhone unit.
  initAdId = platform == sb::PlatformKind::Android ? ads::kAppLovinAndroidUnit : ads::kAppLovinIphoneUnit;
  sdk.loadInterstitial(initAdId);
}

void AppLovin::update() {
  if (ads::reloadDue(loadGo, loadTimer, scene().time().deltaTime())) loadNewAd();
}

void AppLovin::loadNewAd() { sb::AdSdks::second().loadInterstitial(initAdId); }

void AppLovin::showInit() {
  sb::SecondAdSdk& sdk = sb::AdSdks::second();
  if (sdk.isInterstitialReady(initAdId)) {
    sdk.showInterstitial(initAdId);
    loadGo = true;
  }
}
