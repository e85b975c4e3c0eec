/*
 * Feeds small pictures held in memory to the decoder and checks either the exact RGBA that comes
 * back or the refusal. Valid input must give an image, with an empty error and nothing logged in
 * the PNG case. Refused input must give no image and the same message fragment in both the
 * returned error and the log. The damaged inputs are made by patching or cutting good ones at
 * fixed offsets, so they depend on the byte layout of the sample PNG and JPEG. The header reader
 * is also tested directly.
 */
#include "platform/services/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/services/ImageHeader.h"
#include "common/LogCapture.h"
#include "platform/services/PngWriter.h"
#include "platform/services/TinyJpeg.h"

namespace sb {
namespace {

using test::PngWriter;
using Bytes = std::vector<std::uint8_t>;

// 3x2 RGBA, every pixel different, alpha included, so a swapped channel or row shows.
const Bytes kPixels = {255, 0,   0,   255, 0,   255, 0,   128, 0,   0,   255, 0,
                       10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110, 120};

TEST(ImageDecoder, DecodesPngToExactRgba) {
  sbtest::LogCapture log;
  // Colour type 6 is RGBA, so the 24 bytes of kPixels are 3 * 2 * 4; type 2 below is RGB, three
  // bytes a pixel, and the decoder must add the alpha of 255.
  ImageResult rgba = ImageDecoder().decode(PngWriter::image(3, 2, 6, kPixels));
  ASSERT_TRUE(rgba.image) << rgba.error;
  EXPECT_TRUE(rgba.error.empty());
  EXPECT_EQ(rgba.image->width, 3);
  EXPECT_EQ(rgba.image->height, 2);
  EXPECT_EQ(rgba.image->rgba, kPixels);

  const Bytes rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 2x2 without alpha
  ImageResult opaque = ImageDecoder().decode(PngWriter::image(2, 2, 2, rgb));
  ASSERT_TRUE(opaque.image) << opaque.error;
  EXPECT_EQ(opaque.image->rgba,
            (Bytes{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}));
  EXPECT_TRUE(log.lines().empty());
}

TEST(ImageDecoder, DecodesJpeg) {
  ImageResult r = ImageDecoder().decode(test::tinyJpeg());
  ASSERT_TRUE(r.image) << r.error;
  EXPECT_EQ(r.image->width, 16);
  EXPECT_EQ(r.image->height, 8);
  ASSERT_EQ(r.image->rgba.size(), 16u * 8u * 4u);
  const int expected[4] = {200, 100, 50, 255};
  for (std::size_t i = 0; i < r.image->rgba.size(); ++i) {
    // The sample is one flat colour, so i % 4 picks the channel: byte 5 is the second pixel's
    // green, expected near 100. ASSERT stops at the first bad byte instead of reporting up to 512.
    ASSERT_NEAR(r.image->rgba[i], expected[i % 4], 8) << "byte " << i;  // JPEG is lossy
  }
}

TEST(ImageDecoder, PictureExactlyAtTheLimitsIsAccepted) {
  const Bytes png = PngWriter::image(3, 2, 6, kPixels);
  // Limits are width, height and encoded bytes, and all are inclusive; the refusal cases below go
  // just past them.
  EXPECT_TRUE(ImageDecoder({3, 2, png.size()}).decode(png).image);
  EXPECT_TRUE(ImageDecoder({16, 8, 633}).decode(test::tinyJpeg()).image);
}

TEST(ImageDecoder, RefusesBadAndOversizedDataWithAMessage) {
  const Bytes png = PngWriter::image(3, 2, 6, kPixels);
  Bytes badCrc = png;
  badCrc[badCrc.size() - 20] ^= 0xFF;  // inside the IDAT data: checksum and zlib no longer match
  Bytes jpegCut = test::tinyJpeg();
  jpegCut.resize(jpegCut.size() / 2);  // the frame header survives, the image data does not
  const Bytes sosFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0x00};
  Bytes bigJpeg = test::tinyJpeg();
  // SOF0 sits after the JFIF segment (18 bytes from SOI) and two 69-byte DQT segments.
  const std::size_t sof = 2 + 18 + 69 + 69;
  // Proves the offset, 158, still lands on the SOF0 marker before bytes are patched. Height is the
  // two bytes at sof + 5 and sof + 6, high byte first, so changing only the first keeps the low
  // 0x08.
  ASSERT_EQ(bigJpeg[sof + 1], 0xC0);
  bigJpeg[sof + 5] = 0x0F;  // height 0x0F08 = 3848
  Bytes zeroJpeg = test::tinyJpeg();
  zeroJpeg[sof + 5] = 0;
  zeroJpeg[sof + 6] = 0;

  struct Case {
    const char* what;
    Bytes bytes;
    ImageLimits limits;
    const char* fragment;
  };
  // Empty limits mean the defaults. Cuts follow the layout: signature, IHDR and its checksum take
  // 33 PNG bytes, so 20 stops inside the header and 40 just after it; 30 JPEG bytes end in the
  // first DQT segment, which starts at 20.
  const Case cases[] = {
      {"no bytes", {}, {}, "no bytes"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, {}, "neither PNG nor JPEG"},
      {"GIF", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, {}, "neither PNG nor JPEG"},
      {"PNG signature only", Bytes(png.begin(), png.begin() + 8), {}, "ends inside its header"},
      {"PNG cut in IHDR", Bytes(png.begin(), png.begin() + 20), {}, "ends inside its header"},
      {"PNG cut after IHDR", Bytes(png.begin(), png.begin() + 40), {}, "could not be decoded"},
      {"PNG damaged data", badCrc, {}, "could not be decoded"},
      {"PNG too wide", PngWriter::headerOnly(100000, 16), {}, "100000x16, larger than the limit of 2048x2048"},
      {"PNG too tall", PngWriter::headerOnly(16, 2049), {}, "16x2049, larger"},
      {"PNG claiming 4 billion", PngWriter::headerOnly(0xFFFFFFFFu, 1), {}, "impossible size"},
      {"PNG of zero width", PngWriter::headerOnly(0, 5), {}, "impossible size"},
      {"PNG one over a small limit", png, {2, 2, 1 << 20}, "3x2, larger than the limit of 2x2"},
      {"PNG over the byte cap", png, {64, 64, png.size() - 1}, "more than the limit"},
      {"JPEG too tall", bigJpeg, {}, "16x3848, larger"},
      {"JPEG without size", zeroJpeg, {}, "does not give the size"},
      {"JPEG data before frame", sosFirst, {}, "no frame header"},
      {"JPEG SOI only", Bytes{0xFF, 0xD8, 0xFF}, {}, "ends before its frame header"},
      {"JPEG cut in a segment", Bytes(bigJpeg.begin(), bigJpeg.begin() + 30), {}, "ends inside"},
      {"JPEG cut in its data", jpegCut, {}, "could not be decoded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so a message logged by an earlier one cannot satisfy this
    // check.
    sbtest::LogCapture log;
    ImageResult r = ImageDecoder(c.limits).decode(c.bytes, "https://example.com/p.png");
    EXPECT_FALSE(r.image);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    EXPECT_TRUE(log.has({"'https://example.com/p.png'", c.fragment}));
  }
}

TEST(ImageHeader, ReadsSizeWithoutDecoding) {
  std::string problem;
  auto png = readImageHeader(PngWriter::headerOnly(1234, 567), problem);
  ASSERT_TRUE(png) << problem;
  EXPECT_EQ(png->format, ImageFormat::Png);
  EXPECT_EQ(png->width, 1234);
  EXPECT_EQ(png->height, 567);
  auto jpeg = readImageHeader(test::tinyJpeg(), problem);
  ASSERT_TRUE(jpeg) << problem;
  EXPECT_EQ(jpeg->format, ImageFormat::Jpeg);
  EXPECT_EQ(jpeg->width, 16);
  EXPECT_EQ(jpeg->height, 8);
}

}  // namespace
}  // namespace sb
