// A settings file damaged or hand-edited in any way: read at start, then one value written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/LogSink.h"
#include "platform/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    sb::setLogSink([](sb::LogLevel, std::string_view) {});
    // Memory-backed where there is such a folder: every write is flushed to disk.
    const char* dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/stickbox-fuzz-settings-" + std::to_string(::getpid()) + ".json";
  }();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  sb::Settings settings(path);
  (void)settings.getInt("bg", 1, 1, 3);
  (void)settings.getInt("mode", 0);
  settings.setInt("mode", 1);
  return 0;
}
