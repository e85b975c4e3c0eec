#include "promotion/PromoWeb.h"

#include "promotion/PromoSettings.h"

namespace promotion {
namespace {

std::shared_ptr<sb::WebClient>& installed() {
  static std::shared_ptr<sb::WebClient> client;
  return client;
}

std::string& feedBase() {
  static std::string base;
  return base;
}

std::string under(const char* server, const char* path) {
  const std::string base = feedBase().empty() ? std::string(server) : feedBase();
  return base.empty() ? std::string() : base + path;
}

}  // namespace

sb::WebClient& PromoWeb::client() {
  std::shared_ptr<sb::WebClient>& c = installed();
  if (!c) c = std::make_shared<sb::WebClient>(limits());
  return *c;
}

void PromoWeb::useClient(std::shared_ptr<sb::WebClient> client) { installed() = std::move(client); }

sb::WebLimits PromoWeb::limits() {
  sb::WebLimits l;
  // A feed is text of a few hundred bytes and a picture a few hundred kilobytes; a server that
  // sends more than a picture may be is not serving a promotion.
  l.maxBodyBytes = pictureLimits().maxBytes;
  l.totalTimeoutMs = 20'000;
  l.maxParallel = 2;
  return l;
}

sb::ImageLimits PromoWeb::pictureLimits() {
  sb::ImageLimits l;
  l.maxWidth = 1024;
  l.maxHeight = 1024;
  l.maxBytes = 2u << 20;
  return l;
}

void PromoWeb::useFeedBase(std::string base) { feedBase() = std::move(base); }

std::string PromoWeb::weightedFeedAddress(sb::PlatformKind platform) {
  return under(kFeedServer, platform == sb::PlatformKind::IPhone ? "/newIosAds.txt" : "/newAndroidAds.txt");
}

std::string PromoWeb::fixedFeedAddress(sb::PlatformKind platform) {
  return under(kPasteService, platform == sb::PlatformKind::IPhone ? "/1panp/raw" : "/10hyd/raw");
}

}  // namespace promotion
