#pragma once
// What the game and its drawing program for outside SVGs (rastertool/main.cpp) share: one block
// of memory holding the question (the SVG text) and the answer (the picture), laid out as
// [RasterAnswer][SVG text][pixels].
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace sb::detail {

struct RasterAnswer {
  std::atomic<long> startBytes{0};  // the drawing process's memory before it began (0: not yet known)
  int ok = 0;
  int w = 0, h = 0, pitch = 0;
  std::uint32_t format = 0;  // SDL's pixel format of the picture
  char error[256] = {};
};

inline constexpr std::size_t kRasterAlign = 64;
inline std::size_t rasterAligned(std::size_t n) { return (n + kRasterAlign - 1) / kRasterAlign * kRasterAlign; }
inline std::size_t rasterSvgOffset() { return rasterAligned(sizeof(RasterAnswer)); }
inline std::size_t rasterPixelsOffset(std::size_t svgBytes) { return rasterAligned(rasterSvgOffset() + svgBytes); }
/// Room for a bucket-sized picture and a pixel of rounding each way.
inline std::size_t rasterPixelCapacity(int bucket) {
  return static_cast<std::size_t>(bucket + 2) * static_cast<std::size_t>(bucket + 2) * 4;
}
inline std::size_t rasterBlockSize(std::size_t svgBytes, int bucket) {
  return rasterPixelsOffset(svgBytes) + rasterPixelCapacity(bucket);
}

/// The text of a small /proc file (a process's stat or statm), or "" when it cannot be read.
/// Read in one go: these files have no size to ask for in advance.
inline std::string procText(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char text[512];
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
}

/// Resident memory of a process (its /proc/<pid>/statm), or -1.
inline long residentBytes(const char* statm) {
  const std::string text = procText(statm);
  long size = 0, resident = 0;
  if (std::sscanf(text.c_str(), "%ld %ld", &size, &resident) != 2) return -1;
  return resident * ::sysconf(_SC_PAGESIZE);
}

}  // namespace sb::detail
