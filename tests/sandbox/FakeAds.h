/*
 * Stands in for the ad SDK: the ads that FakeFirstSdk creates write their calls into one AdLog,
 * and an interstitial takes its loaded answer from the same log. All of them hold that log by
 * reference, so the AdLog must outlive the SDK and the ads handed out.
 */
#pragma once
// Ad SDK fakes for the sandbox tests: count calls, answer "loaded" as told.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"

namespace sbtest {

struct AdLog {
  std::vector<std::string> calls;
  bool loaded = false;
  int count(const std::string& what) const {
    int n = 0;
    // Whole strings are compared, so "show" does not count "showBanner".
    for (const auto& c : calls) n += c == what;
    return n;
  }
};

struct FakeFirstSdk : sb::FirstAdSdk {
  struct Interstitial : sb::InterstitialAd {
    AdLog& log;
    explicit Interstitial(AdLog& l) : log(l) {}
    void load(const sb::AdRequest&) override { log.calls.push_back("load"); }
    bool isLoaded() const override { return log.loaded; }
    void show() override { log.calls.push_back("show"); }
  };
  struct Banner : sb::BannerView {
    AdLog& log;
    explicit Banner(AdLog& l) : log(l) {}
    // Not logged, so count("load") counts interstitial loads alone.
    void load(const sb::AdRequest&) override {}
    void hide() override { log.calls.push_back("hide"); }
    void show() override { log.calls.push_back("showBanner"); }
  };
  AdLog& log;
  explicit FakeFirstSdk(AdLog& l) : log(l) {}
  std::unique_ptr<sb::InterstitialAd> createInterstitial(const std::string&) override {
    return std::make_unique<Interstitial>(log);
  }
  std::unique_ptr<sb::BannerView> createBottomBanner(const std::string&) override {
    return std::make_unique<Banner>(log);
  }
};

}  // namespace sbtest
