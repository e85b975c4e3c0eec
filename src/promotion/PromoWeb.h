#pragma once
#include <memory>
#include <string>

#include "platform/services/ImageDecoder.h"
#include "platform/services/PlatformIdentity.h"
#include "platform/services/WebClient.h"

namespace sb {
class Scene;
}

namespace promotion {

/// The web client a scene's panels download through, made when first asked for: a program
/// that never shows a promotion starts no download thread. The game's scene set-up hands one
/// to every scene it makes (Scene::provide), the same one for all of them; a test hands its
/// scene one over a client of its own.
class PromoClient {
 public:
  /// Over `client`, or over one of its own (PromoWeb's limits) made when first asked for.
  explicit PromoClient(std::shared_ptr<sb::WebClient> client = nullptr);
  sb::WebClient& get();

 private:
  std::shared_ptr<sb::WebClient> client_;
};

/// What the cross-promotion panels share: the picture limits, the feed addresses and the
/// game's own store page.
class PromoWeb {
 public:
  /// The client the panels of `scene` download through, or nullptr when the scene was given
  /// none (its panels show nothing they would have to download).
  static sb::WebClient* client(const sb::Scene& scene);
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
