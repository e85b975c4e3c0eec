#pragma once
// Shared by the audio tests: small recipes and sample measurements.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/PcmClip.h"

namespace sbtest {

// A plain tone recipe of a given length.
inline std::string beepRecipe(double seconds) {
  return R"({"duration": )" + std::to_string(seconds) +
         R"(, "layers": [{"type": "tone", "freq": 440, "envelope": {"attack": 0.01}}]})";
}

// Root mean square of samples [first, last) on a 0..1 scale.
inline double rms(const sb::PcmClip& c, std::size_t first = 0, std::size_t last = SIZE_MAX) {
  last = std::min(last, c.samples.size());
  if (first >= last) return 0;
  double sum = 0;
  for (std::size_t i = first; i < last; ++i) sum += (c.samples[i] / 32768.0) * (c.samples[i] / 32768.0);
  return std::sqrt(sum / static_cast<double>(last - first));
}

// Sign changes per second: a rough measure of pitch (tones) or brightness (noise).
inline double crossingsPerSecond(const sb::PcmClip& c, std::size_t first = 0, std::size_t last = SIZE_MAX) {
  last = std::min(last, c.samples.size());
  int n = 0;
  for (std::size_t i = first + 1; i < last; ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0) ? 1 : 0;
  return n * static_cast<double>(c.sampleRate) / static_cast<double>(last - first);
}

// RMS of the sample-to-sample change over the RMS: about 1.4 for white noise, lower the darker
// the sound (a one-pole low-pass lets too much through for sign changes to show it).
inline double brightness(const sb::PcmClip& c) {
  double diff = 0, level = 0;
  for (std::size_t i = 1; i < c.samples.size(); ++i) {
    const double d = c.samples[i] - c.samples[i - 1];
    diff += d * d;
    level += static_cast<double>(c.samples[i]) * c.samples[i];
  }
  return level > 0 ? std::sqrt(diff / level) : 0;
}

}  // namespace sbtest
