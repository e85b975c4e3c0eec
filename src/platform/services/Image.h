#pragma once
#include <cstdint>
#include <vector>

namespace sb {

/// A decoded picture: rows top to bottom, 4 bytes per pixel in R, G, B, A order, no padding.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace sb
