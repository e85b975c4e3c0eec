/*
 * Replaces both ad SDKs with in-memory fakes that write to one shared AdFakeState. install()
 * creates the state and hands it to FakeFirst and FakeSecond, and FakeFirst passes it on to the
 * ads it creates. Loads and shows go through the two helpers below, and report() logs the calls
 * that ask for something.
 */
#include "platform/ads/AdFakes.h"

#include "platform/ads/AdSdk.h"
#include "platform/core/EventLog.h"

namespace sb {
namespace {

// Returned by reference so that install() and uninstall() can replace the held pointer.
std::shared_ptr<AdFakeState>& installed() {
  static std::shared_ptr<AdFakeState> s;
  return s;
}

void report(std::string_view sdk, std::string_view call) {
  emitEvent("ad", [&](EventFields& f) { f.add("sdk", sdk).add("call", call); });
}

// Loads do not stack up: two loads followed by two shows give loaded 2 but shown 1.
void load(AdFakeState::Interstitials& i) {
  ++i.requested;
  ++i.loaded;
  i.ready = true;
}

// Uses up the ready ad; false means none was ready and no count changed.
bool show(AdFakeState::Interstitials& i) {
  if (!i.ready) return false;
  ++i.shown;
  i.ready = false;
  return true;
}

class FakeInterstitial : public InterstitialAd {
 public:
  explicit FakeInterstitial(std::shared_ptr<AdFakeState> s) : s_(std::move(s)) {}
  void load(const AdRequest&) override {
    // The sb:: is needed because the member load() hides the helper of the same name.
    sb::load(s_->first);
    report("first", "interstitial.load");
  }
  bool isLoaded() const override { return s_->first.ready; }
  void show() override { report("first", sb::show(s_->first) ? "interstitial.show" : "interstitial.show (none loaded)"); }

 private:
  std::shared_ptr<AdFakeState> s_;
};

class FakeBanner : public BannerView {
 public:
  explicit FakeBanner(std::shared_ptr<AdFakeState> s) : s_(std::move(s)) {}
  void load(const AdRequest&) override {
    // Loading also puts a hidden banner back on screen.
    s_->bannerLoaded = s_->bannerShown = true;
    report("first", "banner.load");
  }
  void hide() override {
    s_->bannerShown = false;
    report("first", "banner.hide");
  }
  void show() override {
    // Showing before any load leaves the banner off.
    s_->bannerShown = s_->bannerLoaded;
    report("first", "banner.show");
  }

 private:
  std::shared_ptr<AdFakeState> s_;
};

class FakeFirst : public FirstAdSdk {
 public:
  explicit FakeFirst(std::shared_ptr<AdFakeState> s) : s_(std::move(s)) {}
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string&) override {
    report("first", "interstitial.create");
    // Interstitials made here share one ready flag, so loading one makes the others report loaded
    // too.
    return std::make_unique<FakeInterstitial>(s_);
  }
  std::unique_ptr<BannerView> createBottomBanner(const std::string&) override {
    s_->bannerMade = true;
    report("first", "banner.create");
    return std::make_unique<FakeBanner>(s_);
  }

 private:
  std::shared_ptr<AdFakeState> s_;
};

class FakeSecond : public SecondAdSdk {
 public:
  explicit FakeSecond(std::shared_ptr<AdFakeState> s) : s_(std::move(s)) {}
  void onInitialized(std::function<void()> handler) override { handler_ = std::move(handler); }
  void setSdkKey(const std::string& key) override {
    s_->secondKeySet = !key.empty();
    report("second", "setSdkKey");
  }
  void setUserId(const std::string& id) override {
    s_->secondUserSet = !id.empty();
    report("second", "setUserId");
  }
  void initialize() override {
    s_->secondInitialized = true;
    report("second", "initialize");
    // The handler runs inside this call, with secondInitialized already set. It must be registered
    // beforehand, as onInitialized() only stores it.
    if (handler_) handler_();
  }
  void loadInterstitial(const std::string&) override {
    load(s_->second);
    report("second", "interstitial.load");
  }
  bool isInterstitialReady(const std::string&) const override { return s_->second.ready; }
  void showInterstitial(const std::string&) override {
    report("second", show(s_->second) ? "interstitial.show" : "interstitial.show (none loaded)");
  }

 private:
  std::shared_ptr<AdFakeState> s_;
  std::function<void()> handler_;
};

}  // namespace

std::shared_ptr<const AdFakeState> AdFakes::install() {
  auto s = std::make_shared<AdFakeState>();
  // A second install() starts a new state; a pointer kept from the first still shows the old
  // counts.
  installed() = s;
  AdSdks::install(std::make_shared<FakeFirst>(s), std::make_shared<FakeSecond>(s));
  return s;
}

void AdFakes::uninstall() {
  installed().reset();
  AdSdks::install(nullptr, nullptr);
}

// The pointer is borrowed: after uninstall() or another install() it stays valid only while
// someone else still owns that state.
const AdFakeState* AdFakes::state() { return installed().get(); }

}  // namespace sb
