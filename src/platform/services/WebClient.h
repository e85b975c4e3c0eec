#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/WebLimits.h"
#include "platform/services/WebRequest.h"

namespace sb {

/// Runs HTTP GETs on a worker thread of its own, so the game thread only starts requests and
/// polls them. Destroying the client cancels what is still running and waits for its thread.
class WebClient {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  /// Starts the worker thread; every request obeys `limits`.
  explicit WebClient(WebLimits limits = {});
  /// Cancels running and waiting requests (they finish with an error) and joins the worker.
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  /// Starts a GET of `url` with `headers` sent exactly as given. A bad address or header makes
  /// a request that is already done with an error, and no network traffic.
  std::shared_ptr<WebRequest> get(std::string url, Headers headers = {});
  /// The limits every request of this client obeys.
  const WebLimits& limits() const;

 private:
  struct Impl;
  static void finish(WebRequest& request, long status, std::string error, std::string body);
  std::unique_ptr<Impl> impl_;
};

}  // namespace sb
