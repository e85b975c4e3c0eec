#include "promotion/PromoDownload.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/services/LinkAddress.h"
#include "promotion/PromoFeed.h"
#include "promotion/PromoWeb.h"

namespace promotion {

void PromoDownload::fetch(const sb::Scene& scene, const std::string& address, sb::WebClient::Headers headers) {
  // A scene given no client (a test's, or a tool's) has chosen to show no downloaded
  // promotion: its panels keep what they show without one, and nothing is wrong to report.
  sb::WebClient* client = PromoWeb::client(scene);
  request_ = client ? client->get(address, std::move(headers)) : nullptr;
}

bool PromoDownload::done() const { return !request_ || request_->done(); }

std::shared_ptr<sb::WebRequest> PromoDownload::take() {
  std::shared_ptr<sb::WebRequest> request = std::move(request_);
  if (!request || !request->ok()) return nullptr;
  return request;
}

std::optional<std::string> PromoDownload::takeFeedText() {
  const std::shared_ptr<sb::WebRequest> request = take();
  if (!request) return std::nullopt;
  if (request->text().size() > kMaxFeedBytes) {
    sb::logWarning("promotion feed " + sb::addressForLog(request->url()) + " ignored: it is " +
                   std::to_string(request->text().size()) + " bytes long, not a feed");
    return std::nullopt;
  }
  return request->text();
}

}  // namespace promotion
