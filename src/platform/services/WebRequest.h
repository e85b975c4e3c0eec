#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace sb {

/// One HTTP GET started by a WebClient. The game polls done(); the answer may be read once it
/// is true and never changes afterwards. Answers that are not 2xx count as errors.
class WebRequest {
 public:
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  /// The address this request fetches.
  const std::string& url() const { return url_; }
  /// True once the transfer has finished, failed or been cancelled.
  bool done() const { return done_.load(std::memory_order_acquire); }
  /// True when done with a 2xx answer; false before that.
  bool ok() const { return done() && error_.empty(); }
  /// What went wrong (empty when ok); read only after done().
  const std::string& error() const;
  /// The HTTP status (0 when no answer came); read only after done().
  long status() const;
  /// The body as text; read only after done().
  const std::string& text() const;
  /// The body as bytes; read only after done().
  const std::vector<std::uint8_t>& bytes() const;

 private:
  friend class WebClient;
  explicit WebRequest(std::string url) : url_(std::move(url)) {}
  // Sets the answer and publishes it; called exactly once, from whichever thread finishes it.
  void finish(long status, std::string error, std::string body);

  const std::string url_;
  std::atomic<bool> done_{false};
  long status_ = 0;
  std::string error_;
  std::string text_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace sb
