/*
 * Keeps rasterised sprites as raw pixel files, a small header followed by packed rows, and reads
 * them back. Loading and storing derive the same file name from the SVG text, the bucket and
 * SDL_image's version. A file that does not fit its header is deleted on loading; storing goes
 * through a temporary file and then trims the folder to its byte limit.
 */
#include "platform/render/detail/RasterCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <unistd.h>

namespace sb::detail {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'S', 'B', 'R', '1'};
// Bounds what a damaged header can ask for: at four bytes a pixel, at most 4096 * 4096 * 4 bytes,
// 64 MiB.
constexpr int kMaxSide = 4096;

// FNV-1a: the same key for the same text on every run and every build.
std::uint64_t fnv(const std::string& text, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Written and read as raw bytes, 4 + 3 * 4 = 16 of them, so any change to the layout needs a new
// kMagic to turn old files away.
struct Header {
  char magic[4];
  std::uint32_t w, h, format;
};

// Deletes the oldest files until the rest fit. Loading renews a file's time, so age means time
// since last use: three files of 40 MiB make 120, and removing the oldest leaves 80, under the
// limit of 96.
void trim(const std::string& folder) {
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  std::uintmax_t total = 0;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_regular_file(ec) || e.path().extension() != ".raster") continue;
    total += e.file_size(ec);
    files.emplace_back(e.last_write_time(ec), e.path());
  }
  if (total <= kRasterCacheMaxBytes) return;
  std::sort(files.begin(), files.end());
  for (const auto& [when, path] : files) {
    if (total <= kRasterCacheMaxBytes) break;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (fs::remove(path, ec)) total -= size;
  }
}

}  // namespace

std::string rasterCacheFile(const std::string& folder, const std::string& svg, int bucket) {
  // A newer rasteriser may draw the same text a little differently.
  const SDL_version* v = IMG_Linked_Version();
  // The slashes keep neighbouring numbers apart: bucket 12 with length 3 gives "12/3/", bucket 1
  // with length 23 gives "1/23/". The salt's hash then seeds the hash of the text.
  const std::string salt = std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch) +
                           "/" + std::to_string(bucket) + "/" + std::to_string(svg.size()) + "/";
  char name[40];
  std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(fnv(svg, fnv(salt))));
  return (fs::path(folder) / name).string();
}

SDL_Surface* loadCachedRaster(const std::string& folder, const std::string& svg, int bucket, std::string& note) {
  const std::string path = rasterCacheFile(folder, svg, bucket);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return nullptr;
  std::ifstream in(path, std::ios::binary);
  Header h{};
  const std::uintmax_t size = fs::file_size(path, ec);
  const bool headed = in.read(reinterpret_cast<char*>(&h), sizeof h) && std::memcmp(h.magic, kMagic, 4) == 0 &&
                      h.w > 0 && h.h > 0 && h.w <= kMaxSide && h.h <= kMaxSide &&
                      SDL_BYTESPERPIXEL(h.format) == 4 && !SDL_ISPIXELFORMAT_INDEXED(h.format);
  SDL_Surface* s = nullptr;
  // The length must fit exactly, which catches cut or overlong files before a surface is made: 256
  // x 256 needs 16 + 262144 = 262160 bytes.
  if (headed && !ec && size == sizeof h + std::uintmax_t{h.w} * h.h * 4)
    s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.w), static_cast<int>(h.h), 32, h.format);
  bool whole = s != nullptr;
  // Row by row, because a surface's pitch may be wider than the w * 4 bytes stored for each row.
  for (int y = 0; whole && y < s->h; ++y)
    whole = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                                      static_cast<std::streamsize>(s->w) * 4));
  if (whole) {
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // recently used: kept longest
    return s;
  }
  if (s) SDL_FreeSurface(s);
  in.close();
  fs::remove(path, ec);
  note = "the kept picture \"" + path + "\" was not a whole picture; it was removed and the sprite rasterised again";
  return nullptr;
}

void storeCachedRaster(const std::string& folder, const std::string& svg, int bucket, SDL_Surface* s, std::string& note) {
  // 256 x 256 is just big enough to keep; 255 x 256 is not.
  if (!s || static_cast<long>(s->w) * s->h < kCachedRasterMinPixels || s->format->BytesPerPixel != 4) return;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string path = rasterCacheFile(folder, svg, bucket);
  // Written beside it and renamed into place, so another run never reads half a picture.
  const std::string part = path + "." + std::to_string(::getpid()) + "-" +
                           std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    const Header h{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]},
                   static_cast<std::uint32_t>(s->w), static_cast<std::uint32_t>(s->h), s->format->format};
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (int y = 0; y < s->h; ++y)
      out.write(static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                static_cast<std::streamsize>(s->w) * 4);
    // Flushed before the rename, so a write error such as a full disk shows while the file still
    // has its temporary name.
    if (!out.flush()) {
      out.close();
      fs::remove(part, ec);
      note = "could not keep a rasterised sprite in \"" + folder + "\" (it is rasterised again next time)";
      return;
    }
  }
  fs::rename(part, path, ec);
  if (ec) {
    fs::remove(part, ec);
    note = "could not keep a rasterised sprite in \"" + folder + "\" (it is rasterised again next time)";
    return;
  }
  trim(folder);
}

}  // namespace sb::detail
