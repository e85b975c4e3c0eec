#pragma once
#include <memory>
#include <string>

#include "platform/services/ImageDecoder.h"
#include "platform/services/PlatformIdentity.h"
#include "platform/services/WebClient.h"

namespace promotion {

/// What the cross-promotion panels share: one web client (made when first asked for), the
/// picture limits, the feed addresses and the game's own store page.
class PromoWeb {
 public:
  /// The client every panel downloads through.
  static sb::WebClient& client();
  /// Makes panels use `client` from now on (tests point them at their own); nullptr goes back
  /// to the program's own one. Requests already running keep their client alive.
  static void useClient(std::shared_ptr<sb::WebClient> client);
  /// Limits of the shared client: pictures are the largest answers a panel takes.
  static sb::WebLimits limits();
  /// How large a promoted picture may be.
  static sb::ImageLimits pictureLimits();

  /// Serves both feeds from `base` ("http://127.0.0.1:8000", no trailing '/') instead of the
  /// build's addresses, with the same paths; empty goes back to the build's. Headless runs use
  /// it to play a feed of their own.
  static void useFeedBase(std::string base);

  /// The five-slot feed's address on `platform`, or empty when no server is set.
  static std::string weightedFeedAddress(sb::PlatformKind platform);
  /// The two-slot feed's address on `platform`, or empty when no service is set.
  static std::string fixedFeedAddress(sb::PlatformKind platform);
};

}  // namespace promotion
