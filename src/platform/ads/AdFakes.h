#pragma once
#include <memory>
#include <string>

namespace sb {

/// What the stand-in ad SDKs were asked to do, for the state dump of a run that plays a phone.
struct AdFakeState {
  struct Interstitials {
    int requested = 0;  // load calls
    int loaded = 0;     // loads that completed (every load completes at once)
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

/// Stand-ins for both ad SDKs that fill every ad at once and record what the game asked in one
/// AdFakeState; each call also goes to the event log as an "ad" event. Headless runs install
/// them when told to play a phone, so the ad paths run without a network or an ad account.
class AdFakes {
 public:
  /// Installs fresh stand-ins as the SDKs and returns their state.
  static std::shared_ptr<const AdFakeState> install();
  /// Puts back the idle SDKs.
  static void uninstall();
  /// The state of the installed stand-ins, or nullptr when they are not installed.
  static const AdFakeState* state();
};

}  // namespace sb
