/*
 * Holds one current object for each of the two ad SDKs, with do-nothing versions in place until
 * others are installed. Each object sits in a function-local static slot that is filled on first
 * use; first() and second() dereference the slots, and install() replaces both at once. A null
 * argument becomes a fresh idle object, so a slot is not left empty and callers need no null
 * check.
 */
#include "platform/ads/AdSdk.h"

namespace sb {
namespace {

// No SDK in this build: every request is accepted and nothing ever loads.
class IdleInterstitial : public InterstitialAd {
 public:
  void load(const AdRequest&) override {}
  bool isLoaded() const override { return false; }
  void show() override {}
};

class IdleBanner : public BannerView {
 public:
  void load(const AdRequest&) override {}
  void hide() override {}
  void show() override {}
};

class IdleFirst : public FirstAdSdk {
 public:
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string&) override {
    return std::make_unique<IdleInterstitial>();
  }
  std::unique_ptr<BannerView> createBottomBanner(const std::string&) override { return std::make_unique<IdleBanner>(); }
};

class IdleSecond : public SecondAdSdk {
 public:
  // The handler is dropped rather than stored, so it does not run even after initialize().
  void onInitialized(std::function<void()>) override {}
  void setSdkKey(const std::string&) override {}
  void setUserId(const std::string&) override {}
  void initialize() override {}
  void loadInterstitial(const std::string&) override {}
  bool isInterstitialReady(const std::string&) const override { return false; }
  void showInterstitial(const std::string&) override {}
};

std::shared_ptr<FirstAdSdk>& firstSlot() {
  static std::shared_ptr<FirstAdSdk> s = std::make_shared<IdleFirst>();
  return s;
}
std::shared_ptr<SecondAdSdk>& secondSlot() {
  static std::shared_ptr<SecondAdSdk> s = std::make_shared<IdleSecond>();
  return s;
}

}  // namespace

// The reference is valid only while its object stays in the slot: a later install() may destroy
// it, so fetch it again instead of keeping it.
FirstAdSdk& AdSdks::first() { return *firstSlot(); }
SecondAdSdk& AdSdks::second() { return *secondSlot(); }

void AdSdks::install(std::shared_ptr<FirstAdSdk> first, std::shared_ptr<SecondAdSdk> second) {
  firstSlot() = first ? std::move(first) : std::make_shared<IdleFirst>();
  secondSlot() = second ? std::move(second) : std::make_shared<IdleSecond>();
}

}  // namespace sb
