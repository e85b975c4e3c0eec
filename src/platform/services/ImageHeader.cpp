/*
 * Finds the format and pixel size of a PNG or JPEG without decoding pixels. The leading bytes
 * choose the parser: PNG keeps its size at a fixed place, while JPEG is walked segment by segment
 * until a frame header turns up. The big-endian readers check no bounds, so each parser
 * establishes the length before calling them. On failure nothing is returned and problem says why;
 * on success problem is left untouched.
 */
#include "platform/services/ImageHeader.h"

#include <algorithm>

namespace sb {
namespace {

// Needs at + 3 to lie inside b. The bytes 00 00 04 00 give 1024.
unsigned long be32(std::span<const std::uint8_t> b, std::size_t at) {
  return (static_cast<unsigned long>(b[at]) << 24) | (static_cast<unsigned long>(b[at + 1]) << 16) |
         (static_cast<unsigned long>(b[at + 2]) << 8) | b[at + 3];
}

unsigned be16(std::span<const std::uint8_t> b, std::size_t at) {
  return (static_cast<unsigned>(b[at]) << 8) | b[at + 1];
}

std::optional<ImageHeader> readPng(std::span<const std::uint8_t> b, std::string& problem) {
  // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4), five more fields (5).
  if (b.size() < 29) {
    problem = "the PNG data ends inside its header";
    return std::nullopt;
  }
  // 13 is the length of the IHDR data: two sizes of 4 bytes and the five single-byte fields.
  if (be32(b, 8) != 13 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') {
    problem = "the PNG data does not start with an IHDR header";
    return std::nullopt;
  }
  unsigned long w = be32(b, 16), h = be32(b, 20);
  // The upper bound is the PNG format's own, and it also lets both values fit a long of 32 bits.
  if (w == 0 || h == 0 || w > 0x7fffffffUL || h > 0x7fffffffUL) {
    problem = "the PNG header gives an impossible size";
    return std::nullopt;
  }
  return ImageHeader{ImageFormat::Png, static_cast<long>(w), static_cast<long>(h)};
}

bool isFrameMarker(std::uint8_t m) {
  // SOF0..SOF15 carry the frame size; C4 (Huffman tables), C8 (reserved) and CC (arithmetic
  // conditioning) share the range but are not frames.
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

std::optional<ImageHeader> readJpeg(std::span<const std::uint8_t> b, std::string& problem) {
  std::size_t at = 2;  // after SOI
  // Each round starts with at on the FF that should open the next marker.
  for (;;) {
    if (at >= b.size() || b[at] != 0xFF) {
      problem = at >= b.size() ? "the JPEG data ends before its frame header"
                               : "the JPEG data has a broken marker before its frame header";
      return std::nullopt;
    }
    while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes
    if (at >= b.size()) {
      problem = "the JPEG data ends before its frame header";
      return std::nullopt;
    }
    std::uint8_t marker = b[at++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length field
    // A second start of image, an end of image, a start of scan or a stuffed zero. Past the start
    // of scan comes compressed data, which cannot be walked by segment lengths.
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00) {
      problem = "the JPEG data has no frame header before its image data";
      return std::nullopt;
    }
    if (at + 2 > b.size()) {
      problem = "the JPEG data ends before its frame header";
      return std::nullopt;
    }
    unsigned length = be16(b, at);
    // The length counts its own two bytes, so less than 2 is impossible. A segment may end exactly
    // at the end of the data: with 20 bytes and at = 4, a length of 16 passes and 17 does not.
    if (length < 2 || at + length > b.size()) {
      problem = "the JPEG data ends inside a header segment";
      return std::nullopt;
    }
    if (isFrameMarker(marker)) {
      // Segment: length (2), precision (1), height (2), width (2), components...
      if (length < 8) {
        problem = "the JPEG frame header is too short";
        return std::nullopt;
      }
      // These reads reach at + 6, which lies inside the segment because its length is at least 8.
      unsigned h = be16(b, at + 3), w = be16(b, at + 5);
      if (w == 0 || h == 0) {
        // Height 0 defers it to a DNL marker after the data; we do not decode blind.
        problem = "the JPEG frame header does not give the size";
        return std::nullopt;
      }
      return ImageHeader{ImageFormat::Jpeg, static_cast<long>(w), static_cast<long>(h)};
    }
    // With a first segment of length 16, at goes from 4 to 20, the FF of the next marker.
    at += length;
  }
}

}  // namespace

std::optional<ImageHeader> readImageHeader(std::span<const std::uint8_t> b, std::string& problem) {
  static constexpr std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() >= 8 && std::equal(pngSignature, pngSignature + 8, b.begin())) return readPng(b, problem);
  // The third byte already belongs to the first marker after the start of image; readJpeg begins
  // at it.
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return readJpeg(b, problem);
  problem = b.empty() ? "there are no bytes" : "the data is neither PNG nor JPEG";
  return std::nullopt;
}

}  // namespace sb
