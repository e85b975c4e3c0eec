#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/services/Image.h"

namespace sb {

/// How large a picture from outside may be; larger ones are refused before decoding.
struct ImageLimits {
  long maxWidth = 2048;
  long maxHeight = 2048;
  std::size_t maxBytes = 4u << 20;
};

/// A decoded picture, or why there is none.
struct ImageResult {
  std::optional<Image> image;
  std::string error;  ///< empty when image is set
};

/// Turns downloaded PNG or JPEG bytes into an RGBA picture, from memory only. The size in the
/// file's header is checked against the limits first, so a tiny file claiming a huge picture
/// never gets to allocate it; broken data gives an error, never a crash.
class ImageDecoder {
 public:
  /// A decoder that refuses pictures beyond `limits`.
  explicit ImageDecoder(ImageLimits limits = {});
  /// Decodes `bytes`; `source` (an address, a file name) only serves the warning on failure.
  ImageResult decode(std::span<const std::uint8_t> bytes, std::string_view source = {}) const;
  /// The limits this decoder enforces.
  const ImageLimits& limits() const { return limits_; }

 private:
  ImageLimits limits_;
};

}  // namespace sb
