#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace sb::test {

// Writes small PNG files by hand (zlib "stored" blocks, so no compressor is needed), letting the
// tests build exact pictures and exact damage without any picture library on their side.
class PngWriter {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // colourType 6 = RGBA (4 bytes a pixel), 2 = RGB (3 bytes a pixel); rows top to bottom.
  static Bytes image(std::uint32_t w, std::uint32_t h, int colourType, const Bytes& pixels) {
    const std::size_t perPixel = colourType == 6 ? 4 : 3;
    Bytes raw;
    for (std::uint32_t y = 0; y < h; ++y) {
      raw.push_back(0);  // filter type "none"
      auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y * w * perPixel);
      raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(w * perPixel));
    }
    Bytes out = signatureAndHeader(w, h, colourType);
    chunk(out, "IDAT", zlibStored(raw));
    chunk(out, "IEND", {});
    return out;
  }

  // Only the signature and an IHDR claiming w x h, then a token IDAT: what a hostile file
  // announcing a huge picture looks like.
  static Bytes headerOnly(std::uint32_t w, std::uint32_t h) {
    Bytes out = signatureAndHeader(w, h, 6);
    chunk(out, "IDAT", zlibStored(Bytes(16, 0)));
    chunk(out, "IEND", {});
    return out;
  }

 private:
  static void be32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
  }

  static std::uint32_t crc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
      c ^= p[i];
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
  }

  static void chunk(Bytes& out, const char* type, const Bytes& data) {
    be32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    be32(out, crc(out.data() + start, out.size() - start));
  }

  static Bytes signatureAndHeader(std::uint32_t w, std::uint32_t h, int colourType) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr.push_back(8);  // bit depth
    ihdr.push_back(static_cast<std::uint8_t>(colourType));
    ihdr.push_back(0);  // compression
    ihdr.push_back(0);  // filter
    ihdr.push_back(0);  // interlace
    chunk(out, "IHDR", ihdr);
    return out;
  }

  static Bytes zlibStored(const Bytes& raw) {
    Bytes z = {0x78, 0x01};
    std::size_t at = 0;
    do {
      const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
      z.push_back(at + n == raw.size() ? 1 : 0);  // final-block flag, type "stored"
      z.push_back(static_cast<std::uint8_t>(n));
      z.push_back(static_cast<std::uint8_t>(n >> 8));
      z.push_back(static_cast<std::uint8_t>(~n));
      z.push_back(static_cast<std::uint8_t>(~n >> 8));
      z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + n));
      at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;  // Adler-32 of the raw data
    for (std::uint8_t v : raw) {
      a = (a + v) % 65521;
      b = (b + a) % 65521;
    }
    be32(z, (b << 16) | a);
    return z;
  }
};

}  // namespace sb::test
