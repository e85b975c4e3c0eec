// Kept pictures as a damaged disk or another program may leave them: any bytes at a kept
// picture's place give a picture of the size its header says, or none (the file removed and a
// note saying why), never a crash, a read past the file or a huge allocation.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/FileAccess.h"
#include "platform/render/detail/RasterCache.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
  fs::path root;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "stickbox-fuzz-raster-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    root = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Scratch scratch;
  const std::string folder = scratch.root.string();
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'/>";
  constexpr int kBucket = 512;
  const std::string file = sb::detail::rasterCacheFile(folder, svg, kBucket);
  std::string error;
  if (!sb::writeWholeFile(file, std::string_view(reinterpret_cast<const char*>(data), size), error)) abort();
  std::string note;
  SDL_Surface* s = sb::detail::loadCachedRaster(folder, svg, kBucket, note);
  if (s) {
    // What is handed back is exactly what the file held: a whole picture within the bounds.
    if (s->w <= 0 || s->h <= 0 || s->w > 4096 || s->h > 4096 || !note.empty()) __builtin_trap();
    SDL_FreeSurface(s);
  } else if (fs::exists(file) || note.empty()) {
    __builtin_trap();  // a refused file is removed, and said
  }
  return 0;
}
