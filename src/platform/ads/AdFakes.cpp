#include "platform/ads/AdFakes.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/core/EventLog.h"

namespace sb {
namespace {

// The stand-ins' state, how they answer, and the loads still on their way.
struct Fakes {
  std::shared_ptr<AdFakeState> state;
  AdFakeMode mode;
  double now = 0;
  struct Pending {
    double due;
    std::function<void()> arrive;
  };
  std::vector<Pending> pending;  // in the order asked, so equal delays arrive in that order
};

std::unique_ptr<Fakes>& installed() {
  static std::unique_ptr<Fakes> f;
  return f;
}

void report(std::string_view sdk, std::string_view call) {
  emitEvent("ad", [&](EventFields& f) { f.add("sdk", sdk).add("call", call); });
}

// Answers one load as `how` says: `arrive` runs now, after the slow delay, or never. Says which.
// The state is shared with the SDK objects, which may outlive the installation (a scene ends
// after uninstall), so a load asked for then simply arrives.
enum class Answer { Arrived, Failed, Queued };
Answer answer(AdFill how, std::string_view sdk, std::string_view what, std::function<void()> arrive) {
  Fakes* f = installed().get();
  if (how == AdFill::Fill || !f) {
    arrive();
    return Answer::Arrived;
  }
  if (how == AdFill::Fail) {
    report(sdk, std::string(what) + ".failed");
    return Answer::Failed;
  }
  f->pending.push_back({f->now + AdFakes::kSlowLoadSeconds,
                        [arrive = std::move(arrive), sdk = std::string(sdk), arrived = std::string(what) + ".loaded"] {
                          arrive();
                          report(sdk, arrived);
                        }});
  return Answer::Queued;
}

void load(const std::shared_ptr<AdFakeState>& s, AdFakeState::Interstitials AdFakeState::*which, AdFill how,
          std::string_view sdk) {
  AdFakeState::Interstitials& i = (*s).*which;
  ++i.requested;
  const Answer a = answer(how, sdk, "interstitial", [s, which, how] {
    AdFakeState::Interstitials& arrived = (*s).*which;
    if (how == AdFill::Slow) --arrived.pending;
    ++arrived.loaded;
    arrived.ready = true;
  });
  if (a == Answer::Failed) ++i.failed;
  if (a == Answer::Queued) ++i.pending;
}

// Uses up the ready ad; false means none was ready and no count changed.
bool show(AdFakeState::Interstitials& i) {
  if (!i.ready) return false;
  ++i.shown;
  i.ready = false;
  return true;
}

AdFill modeOf(bool first) {
  const Fakes* f = installed().get();
  if (!f) return AdFill::Fill;
  return first ? f->mode.first : f->mode.second;
}

class FakeInterstitial : public InterstitialAd {
 public:
  explicit FakeInterstitial(std::shared_ptr<AdFakeState> s) : s_(std::move(s)) {}
  void load(const AdRequest&) override {
    report("first", "interstitial.load");
    sb::load(s_, &AdFakeState::first, modeOf(true), "first");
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
    report("first", "banner.load");
    // A loaded banner shows until hidden, as the SDK's does; one that arrives late shows unless
    // it was hidden meanwhile.
    answer(modeOf(true), "first", "banner", [s = s_, hidden = hidden_] {
      s->bannerLoaded = true;
      s->bannerShown = !*hidden;
    });
  }
  void hide() override {
    *hidden_ = true;
    s_->bannerShown = false;
    report("first", "banner.hide");
  }
  void show() override {
    *hidden_ = false;
    s_->bannerShown = s_->bannerLoaded;
    report("first", "banner.show");
  }

 private:
  std::shared_ptr<AdFakeState> s_;
  std::shared_ptr<bool> hidden_ = std::make_shared<bool>(false);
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
    if (handler_) handler_();
  }
  void loadInterstitial(const std::string&) override {
    report("second", "interstitial.load");
    load(s_, &AdFakeState::second, modeOf(false), "second");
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

std::shared_ptr<const AdFakeState> AdFakes::install(AdFakeMode mode) {
  auto s = std::make_shared<AdFakeState>();
  installed() = std::make_unique<Fakes>(Fakes{s, mode, 0, {}});
  AdSdks::install(std::make_shared<FakeFirst>(s), std::make_shared<FakeSecond>(s));
  return s;
}

void AdFakes::advance(double seconds) {
  Fakes* f = installed().get();
  if (!f) return;
  f->now += seconds;
  // An arrival may ask for another load (nothing in the game does so, but the list must stay
  // valid): take the due ones out first.
  std::vector<Fakes::Pending> due;
  for (auto it = f->pending.begin(); it != f->pending.end();) {
    if (it->due <= f->now) {
      due.push_back(std::move(*it));
      it = f->pending.erase(it);
    } else {
      ++it;
    }
  }
  for (Fakes::Pending& p : due) p.arrive();
}

void AdFakes::uninstall() {
  installed().reset();
  AdSdks::install(nullptr, nullptr);
}

const AdFakeState* AdFakes::state() { return installed() ? installed()->state.get() : nullptr; }

}  // namespace sb
