/*
 * Runs the banner and the main interstitial through the first ad SDK, handing over to AppLovin
 * when no interstitial is loaded. start() creates both ads, and showing the interstitial sets
 * loadGo so that update() later loads the next one.
 */
#include "ads/admob.h"

#include "ads/AdSettings.h"
#include "ads/AppLovin.h"
#include "ads/ReloadTimer.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/services/PlatformIdentity.h"

void admob::start() {
  canContinue = false;
  const sb::PlatformKind platform = sb::currentPlatform();
  // Returning here leaves both pointers null, which is why the other methods test them before use.
  if (platform == sb::PlatformKind::Other) return;
  const bool android = platform == sb::PlatformKind::Android;
  sb::FirstAdSdk& sdk = sb::AdSdks::first();
  interstitial = sdk.createInterstitial(android ? ads::kAdmobAndroidInterstitial : ads::kAdmobIphoneUnit);
  canContinue = true;
  interstitial->load(sb::AdRequest{});
  bannerView = sdk.createBottomBanner(android ? ads::kAdmobAndroidBanner : ads::kAdmobIphoneUnit);
  bannerView->load(sb::AdRequest{});
}

void admob::update() {
  if (ads::reloadDue(loadGo, loadTimer, scene().time().deltaTime())) loadNewAd();
}

void admob::loadNewAd() {
  if (interstitial) interstitial->load(sb::AdRequest{});
}

void admob::HideBanner() {
  if (canContinue && bannerView) bannerView->hide();
}

void admob::ShowBanner() {
  if (canContinue && bannerView) bannerView->show();
}

void admob::showInit() {
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    loadGo = true;
    return;
  }
  // loadGo stays false on this path, because the fallback runs a reload timer of its own.
  if (AppLovin* fallback = scene().onMainCamera<AppLovin>()) fallback->showInit();
}
