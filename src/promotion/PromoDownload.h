#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/services/WebClient.h"
#include "platform/services/WebRequest.h"

namespace sb {
class Scene;
}

namespace promotion {

/// One download of a panel's, a feed or a picture, through its scene's client (PromoWeb). The
/// panel's sequence starts it, polls done() once a frame and takes the answer when it has ended.
class PromoDownload {
 public:
  /// Starts downloading `address` (an http(s) address; anything else fails at once) through
  /// the client of `scene`; with none, there is no download (done() at once, nothing taken).
  void fetch(const sb::Scene& scene, const std::string& address, sb::WebClient::Headers headers = {});
  /// True once the download has ended, well or not, or when none was started.
  bool done() const;
  /// The ended download when it brought an answer, else nullptr (the web client has logged
  /// why); the download is let go either way.
  std::shared_ptr<sb::WebRequest> take();
  /// The ended download's text when it is a feed's, else nothing: a failed download, or an
  /// answer longer than any feed (logged here). The download is let go either way.
  std::optional<std::string> takeFeedText();

 private:
  std::shared_ptr<sb::WebRequest> request_;
};

}  // namespace promotion
