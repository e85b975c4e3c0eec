#pragma once
#include <functional>
#include <memory>
#include <string>

namespace sb {

/// A default ad request: no targeting and no test settings.
struct AdRequest {};

/// The first ad SDK's interstitial: load, ask whether loaded, show. Calls return at once.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  /// Starts loading with a request; the ad becomes loaded later, or never.
  virtual void load(const AdRequest& request) = 0;
  /// Whether an ad is loaded and can be shown now.
  virtual bool isLoaded() const = 0;
  /// Shows the loaded ad full-screen.
  virtual void show() = 0;
};

/// The first ad SDK's banner at the bottom of the screen, in its standard size.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual void hide() = 0;
  virtual void show() = 0;
};

/// The first ad SDK: banner views and interstitials by unit identifier.
class FirstAdSdk {
 public:
  virtual ~FirstAdSdk() = default;
  virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
  /// A banner of the standard size at the bottom of the screen.
  virtual std::unique_ptr<BannerView> createBottomBanner(const std::string& unitId) = 0;
};

/// The second ad SDK: key-and-user set-up and interstitials by unit identifier.
class SecondAdSdk {
 public:
  virtual ~SecondAdSdk() = default;
  virtual void onInitialized(std::function<void()> handler) = 0;
  virtual void setSdkKey(const std::string& key) = 0;
  virtual void setUserId(const std::string& userId) = 0;
  virtual void initialize() = 0;
  virtual void loadInterstitial(const std::string& unitId) = 0;
  virtual bool isInterstitialReady(const std::string& unitId) const = 0;
  virtual void showInterstitial(const std::string& unitId) = 0;
};

/// The SDKs the game talks to. Where no ad SDK is built in (the desktop) both are idle
/// implementations that load nothing and show nothing; phone builds and tests install theirs.
class AdSdks {
 public:
  static FirstAdSdk& first();
  static SecondAdSdk& second();
  /// Installs SDKs (tests install fakes); nullptr restores the idle ones.
  static void install(std::shared_ptr<FirstAdSdk> first, std::shared_ptr<SecondAdSdk> second);
};

}  // namespace sb
