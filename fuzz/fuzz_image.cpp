// Downloaded pictures: any bytes handed to the decoder give a picture within the limits or an
// error, never a crash or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/LogSink.h"
#include "platform/services/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    sb::setLogSink([](sb::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const sb::ImageDecoder decoder;
  const sb::ImageResult r = decoder.decode(std::span<const std::uint8_t>(data, size), "fuzz");
  if (r.image && (r.image->width > decoder.limits().maxWidth || r.image->height > decoder.limits().maxHeight))
    __builtin_trap();
  return 0;
}
