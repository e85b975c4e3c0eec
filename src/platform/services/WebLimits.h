#pragma once
#include <cstddef>

namespace sb {

/// Bounds on every transfer a WebClient runs. Only http and https are ever spoken (redirects
/// included) and certificates and host names are always checked; those are not settings.
struct WebLimits {
  long connectTimeoutMs = 10'000;   ///< giving up on reaching the server
  long totalTimeoutMs = 30'000;     ///< giving up on the whole transfer, redirects included
  long lowSpeedBytesPerSec = 100;   ///< a transfer slower than this ...
  long lowSpeedSeconds = 15;        ///< ... for this long is aborted
  std::size_t maxBodyBytes = 4u << 20;  ///< larger answers are aborted as soon as they pass this
  long maxRedirects = 5;
  int maxParallel = 4;              ///< transfers running at once; the rest wait their turn
};

}  // namespace sb
