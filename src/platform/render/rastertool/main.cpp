// stickbox-raster: draws one SVG from outside the game for it, in a process of its own that the
// game can stop (see detail/BoundedRaster.h). Started by the game only:
//   stickbox-raster FD BUCKET SVG_BYTES SECONDS PARENT
// FD is the shared block (detail/RasterAnswer.h) holding the SVG text; the picture, fitted to a
// BUCKET x BUCKET square, or the reason it cannot be drawn goes back into it.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/render/detail/RasterAnswer.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "stickbox-raster is started by the game, not by hand\n");
    return 2;
  }
  const int fd = std::atoi(argv[1]);
  const int bucket = std::atoi(argv[2]);
  const std::size_t svgBytes = std::strtoul(argv[3], nullptr, 10);
  const double seconds = std::atof(argv[4]);
  const pid_t parent = static_cast<pid_t>(std::atol(argv[5]));
  // Never outlive the game, and never spin past the bound even if nobody is left to end it.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent || bucket <= 0 || bucket > 1 << 14) ::_exit(3);
  const rlim_t cpu = static_cast<rlim_t>(std::ceil(seconds)) + 1;
  const rlimit limit{cpu, cpu};
  ::setrlimit(RLIMIT_CPU, &limit);

  const std::size_t size = sb::detail::rasterBlockSize(svgBytes, bucket);
  void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (block == MAP_FAILED) ::_exit(4);
  auto* answer = static_cast<sb::detail::RasterAnswer*>(block);
  answer->startBytes.store(sb::detail::residentBytes("/proc/self/statm"));
  const char* svg = static_cast<const char*>(block) + sb::detail::rasterSvgOffset();
  auto* pixels = static_cast<Uint8*>(block) + sb::detail::rasterPixelsOffset(svgBytes);

  SDL_RWops* rw = SDL_RWFromConstMem(svg, static_cast<int>(svgBytes));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, bucket, bucket) : nullptr;
  if (!s) {
    std::snprintf(answer->error, sizeof answer->error, "%s", SDL_GetError());
  } else if (s->format->BytesPerPixel != 4 ||
             static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) > sb::detail::rasterPixelCapacity(bucket)) {
    std::snprintf(answer->error, sizeof answer->error, "a picture of %d x %d pixels, larger than asked for", s->w, s->h);
  } else {
    std::memcpy(pixels, s->pixels, static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h));
    answer->w = s->w;
    answer->h = s->h;
    answer->pitch = s->pitch;
    answer->format = s->format->format;
    answer->ok = 1;
  }
  // What it allocated goes with the process.
  ::_exit(0);
}
