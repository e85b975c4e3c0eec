#pragma once
#include <cstdint>

namespace sb::detail {

/// One counter for sprites and lines, so both sort by creation among each other.
inline std::uint64_t nextDrawSerial() {
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace sb::detail
