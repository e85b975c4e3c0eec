#pragma once
#include <cstdint>

// Apart from AudioSystem.h, so a component that keeps a Voice does not parse the mixer's threads.

namespace sb {

/// One playing sound: a channel and the serial of the play that took it. It goes stale (plays
/// nothing, reports not playing) once that sound ends or its channel is given to another.
struct Voice {
  int channel = -1;
  std::uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
  bool operator==(const Voice&) const = default;
};

}  // namespace sb
