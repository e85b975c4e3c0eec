#include "platform/render/detail/RasterCache.h"

#include <SDL2/SDL_image.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/FileAccess.h"
#include "platform/services/AtomicFile.h"

namespace sb::detail {
namespace {

namespace fs = std::filesystem;

// The second layout adds the pixels' checksum; a file of the first is from an older game.
constexpr char kMagic[4] = {'S', 'B', 'R', '2'};
constexpr char kOldMagic[4] = {'S', 'B', 'R', '1'};
constexpr int kMaxSide = 4096;
// A temporary file older than this was left by a writer that was killed; a younger one may be
// being written by another copy of the game right now.
constexpr auto kLeftoverAge = std::chrono::minutes(10);

// FNV-1a: the same key for the same text on every run and every build.
std::uint64_t fnv(const std::string& text, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

struct Header {
  char magic[4];
  std::uint32_t w, h, format;
  std::uint64_t checksum;  // of the pixels, row after row, as checksumRow runs
};
static_assert(sizeof(Header) == 24);

// Eight bytes at a time: a 2048-pixel square is checked in a few milliseconds, and any changed
// byte changes the sum.
std::uint64_t checksumRow(std::uint64_t h, const unsigned char* p, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    h ^= word * 0x9E3779B97F4A7C15ull;
    h = ((h << 27) | (h >> 37)) * 0x94D049BB133111EBull;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

std::uint64_t checksumSeed(const Header& h) {
  return (std::uint64_t{h.w} << 40) ^ (std::uint64_t{h.h} << 16) ^ h.format ^ 0x5EEDull;
}

bool readExactly(int fd, void* into, std::size_t n) {
  auto* p = static_cast<char*>(into);
  while (n > 0) {
    const ssize_t got = ::read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool isLeftover(const fs::path& p) { return p.extension() == ".tmp" || p.extension() == ".part"; }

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

SDL_Surface* loadCachedRaster(const std::string& folder, const std::string& svg, int bucket, std::string& note,
                              bool readOnly) {
  const std::string path = rasterCacheFile(folder, svg, bucket);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return nullptr;
  std::string error;
  const FileHandle file = openFileForReading(path, error);
  struct stat st {};
  Header h{};
  const bool headerRead = file && ::fstat(file.fd(), &st) == 0 && readExactly(file.fd(), &h, sizeof h);
  const bool old = headerRead && std::memcmp(h.magic, kOldMagic, 4) == 0;
  const bool headed = headerRead && std::memcmp(h.magic, kMagic, 4) == 0 && h.w > 0 && h.h > 0 && h.w <= kMaxSide &&
                      h.h <= kMaxSide && SDL_BYTESPERPIXEL(h.format) == 4 && !SDL_ISPIXELFORMAT_INDEXED(h.format);
  SDL_Surface* s = nullptr;
  if (headed && static_cast<std::uintmax_t>(st.st_size) == sizeof h + std::uintmax_t{h.w} * h.h * 4)
    s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.w), static_cast<int>(h.h), 32, h.format);
  // A format number can claim four bytes a pixel and still be no format SDL lays out that way
  // (its bits-per-pixel part says otherwise): rows are read only into a surface that holds them.
  if (s && (s->format->BytesPerPixel != 4 || s->pitch < s->w * 4)) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  bool whole = s != nullptr;
  std::uint64_t sum = checksumSeed(h);
  for (int y = 0; whole && y < s->h; ++y) {
    auto* row = static_cast<unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    whole = readExactly(file.fd(), row, static_cast<std::size_t>(s->w) * 4);
    sum = checksumRow(sum, row, static_cast<std::size_t>(s->w) * 4);
  }
  if (whole && sum == h.checksum) {
    if (!readOnly) fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // recently used: kept longest
    return s;
  }
  if (s) SDL_FreeSurface(s);
  if (readOnly) {
    note = "the installed picture \"" + path + "\" is damaged or from another version of the game; the sprite was rasterised instead";
    return nullptr;
  }
  ::unlink(path.c_str());  // a link or a FIFO there goes too, never what it points to
  const std::string again = "; it was removed and the sprite rasterised again";
  if (old) note = "the kept picture \"" + path + "\" was kept by an older version of the game" + again;
  else if (whole) note = "the kept picture \"" + path + "\" did not match its checksum" + again;
  else if (!file) note = "the kept picture " + error + again;
  else note = "the kept picture \"" + path + "\" was not a whole picture" + again;
  return nullptr;
}

void storeCachedRaster(const std::string& folder, const std::string& svg, int bucket, SDL_Surface* s, std::string& note) {
  if (!s || static_cast<long>(s->w) * s->h < kCachedRasterMinPixels || s->format->BytesPerPixel != 4) return;
  const std::string path = rasterCacheFile(folder, svg, bucket);
  Header h{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]},
           static_cast<std::uint32_t>(s->w), static_cast<std::uint32_t>(s->h), s->format->format, 0};
  const std::size_t rowBytes = static_cast<std::size_t>(s->w) * 4;
  std::string data(sizeof h + rowBytes * static_cast<std::size_t>(s->h), '\0');
  std::uint64_t sum = checksumSeed(h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    std::memcpy(data.data() + sizeof h + rowBytes * static_cast<std::size_t>(y), row, rowBytes);
    sum = checksumRow(sum, row, rowBytes);
  }
  h.checksum = sum;
  std::memcpy(data.data(), &h, sizeof h);
  // Written beside it and renamed into place, so another run never reads half a picture.
  std::string error;
  if (!writeFileAtomically(path, data, error)) {
    note = "could not keep a rasterised sprite in \"" + folder + "\" (it is rasterised again next time): " + error;
    return;
  }
  trimRasterCache(folder);
}

void trimRasterCache(const std::string& folder) {
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  std::uintmax_t total = 0;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (!it->is_regular_file(e)) continue;
    const fs::path& p = it->path();
    const auto when = it->last_write_time(e);
    if (isLeftover(p)) {
      if (now - when > kLeftoverAge) fs::remove(p, e);
      else total += it->file_size(e);
      continue;
    }
    if (p.extension() != ".raster") continue;
    total += it->file_size(e);
    files.emplace_back(when, p);
  }
  if (total <= kRasterCacheMaxBytes) return;
  std::sort(files.begin(), files.end());
  for (const auto& [when, path] : files) {
    if (total <= kRasterCacheMaxBytes) break;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (fs::remove(path, ec)) total -= size;
  }
}

}  // namespace sb::detail
