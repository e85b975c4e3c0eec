#include "platform/audio/WavFile.h"

#include <string_view>

namespace sb {
namespace {

// A byte at a time: GCC 12 at -O3 sees the range insert of a four-letter tag into the reserved
// buffer as an overflow (-Wstringop-overflow).
void put(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (const char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

// WAVE is little-endian whatever the machine is.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::vector<std::uint8_t> toWav(const PcmClip& clip) {
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  put(out, "RIFF");
  put32(out, 36 + dataBytes);
  put(out, "WAVE");
  put(out, "fmt ");
  put32(out, 16);        // size of the format block
  put16(out, 1);         // PCM
  put16(out, 1);         // mono
  put32(out, rate);
  put32(out, rate * 2);  // bytes per second
  put16(out, 2);         // bytes per frame
  put16(out, 16);        // bits per sample
  put(out, "data");
  put32(out, dataBytes);
  for (std::int16_t s : clip.samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace sb
