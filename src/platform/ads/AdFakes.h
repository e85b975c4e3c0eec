#pragma once
#include <memory>
#include <string>

namespace sb {

/// What the stand-in ad SDKs were asked to do, for the state dump of a run that plays a phone.
struct AdFakeState {
  struct Interstitials {
    int requested = 0;  // load calls
    int loaded = 0;     // loads that completed
    int failed = 0;     // loads that failed
    int pending = 0;    // loads still on their way
    int shown = 0;      // shows of a loaded ad
    bool ready = false; // one is loaded and not shown yet
  };
  bool bannerMade = false;
  bool bannerLoaded = false;
  /// Whether the banner is on screen: a loaded banner shows until hidden, as the SDK's does.
  bool bannerShown = false;
  Interstitials first;
  bool secondKeySet = false;     // the key itself is a secret and is not kept
  bool secondUserSet = false;
  bool secondInitialized = false;
  Interstitials second;
};

/// How the stand-ins answer a load (banner or interstitial), for each SDK.
enum class AdFill {
  Fill,  ///< the ad arrives at once
  Fail,  ///< the load fails at once: no ad, as when the network or the ad server has none
  Slow,  ///< the ad arrives kSlowLoadSeconds after it was asked for
};
struct AdFakeMode {
  AdFill first = AdFill::Fill;
  AdFill second = AdFill::Fill;
};

/// Stand-ins for both ad SDKs that answer every load as their AdFakeMode says and record what
/// the game asked in one AdFakeState; each call also goes to the event log as an "ad" event,
/// and so does a load's late arrival or its failure. Headless runs install them when told to
/// play a phone, so the ad paths run without a network or an ad account.
class AdFakes {
 public:
  /// How long a slow load takes, counted by advance() (the SDKs' own clock: slow motion and
  /// pause do not slow a download).
  static constexpr double kSlowLoadSeconds = 3.0;

  /// Installs fresh stand-ins as the SDKs and returns their state.
  static std::shared_ptr<const AdFakeState> install(AdFakeMode mode = {});
  /// Lets `seconds` of real time pass for loads on their way; those whose time has come arrive.
  /// Does nothing when the stand-ins are not installed.
  static void advance(double seconds);
  /// Puts back the idle SDKs.
  static void uninstall();
  /// The state of the installed stand-ins, or nullptr when they are not installed.
  static const AdFakeState* state();
};

}  // namespace sb
