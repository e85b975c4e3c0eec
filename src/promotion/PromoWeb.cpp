#include "promotion/PromoWeb.h"

#include <utility>

#include "platform/core/Scene.h"
#include "promotion/PromoSettings.h"

namespace promotion {
namespace {

std::string& feedBase() {
  static std::string base;
  return base;
}

std::string under(const char* server, const char* path) {
  const std::string base = feedBase().empty() ? std::string(server) : feedBase();
  return base.empty() ? std::string() : base + path;
}

}  // namespace

PromoClient::PromoClient(std::shared_ptr<sb::WebClient> client) : client_(std::move(client)) {}

sb::WebClient& PromoClient::get() {
  if (!client_) client_ = std::make_shared<sb::WebClient>(PromoWeb::limits());
  return *client_;
}

sb::WebClient* PromoWeb::client(const sb::Scene& scene) {
  PromoClient* c = scene.service<PromoClient>();
  return c ? &c->get() : nullptr;
}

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
