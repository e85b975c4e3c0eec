#pragma once
#include <cstdint>
#include <vector>

namespace sb {

/// A rendered sound: signed 16-bit mono samples at a sample rate, kept in memory.
struct PcmClip {
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;

  /// Length in seconds.
  double seconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

}  // namespace sb
