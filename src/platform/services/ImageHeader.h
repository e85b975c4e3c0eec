#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sb {

enum class ImageFormat { Png, Jpeg };

/// What a picture file says about itself before any pixel is decoded.
struct ImageHeader {
  ImageFormat format = ImageFormat::Png;
  long width = 0;
  long height = 0;
};

/// Reads the format and size from a PNG (IHDR) or JPEG (SOFn) header; std::nullopt with the
/// reason in `problem` for anything else, truncated headers included.
std::optional<ImageHeader> readImageHeader(std::span<const std::uint8_t> bytes,
                                           std::string& problem);

}  // namespace sb
