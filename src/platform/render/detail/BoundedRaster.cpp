#include "platform/render/detail/BoundedRaster.h"

#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "platform/render/detail/RasterAnswer.h"
#include "platform/services/ProgramFolder.h"

extern char** environ;

namespace sb::detail {
namespace {

// The drawing program: where an installation puts it (lib/../libexec/stickbox beside bin/), or
// beside the running one (the build tree), else where the build made it (the tests run from a
// folder of their own).
const std::string& toolPath() {
  static const std::string path = [] {
    for (const std::string& candidate : {programFolder() + "../libexec/stickbox/stickbox-raster",
                                         programFolder() + "stickbox-raster"})
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    return std::string(STICKBOX_RASTER_TOOL);
  }();
  return path;
}

// Processor time a process has used so far, from /proc, or -1.
double cpuSeconds(const char* stat) {
  const std::string text = procText(stat);
  // The name in brackets may hold anything; the fields after it start with the third.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  unsigned long user = 0, system = 0;
  if (std::sscanf(text.c_str() + close + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) != 2)
    return -1;
  return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double secondsOf(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

// The shared block: a memory file, so the drawing program can map it after it starts.
struct Block {
  int fd = -1;
  void* p = MAP_FAILED;
  std::size_t size = 0;
  ~Block() {
    if (p != MAP_FAILED) ::munmap(p, size);
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

SDL_Surface* rasteriseBounded(const std::string& svg, int bucket, const RasterBounds& bounds, std::string& error,
                              double* spent) {
  if (spent) *spent = 0;
  Block block;
  block.size = rasterBlockSize(svg.size(), bucket);
  block.fd = ::memfd_create("stickbox-raster", MFD_CLOEXEC);
  if (block.fd < 0 || ::ftruncate(block.fd, static_cast<off_t>(block.size)) != 0 ||
      (block.p = ::mmap(nullptr, block.size, PROT_READ | PROT_WRITE, MAP_SHARED, block.fd, 0)) == MAP_FAILED) {
    error = std::string("no memory to draw it in (") + std::strerror(errno) + ")";
    return nullptr;
  }
  auto* answer = new (block.p) RasterAnswer();
  std::memcpy(static_cast<char*>(block.p) + rasterSvgOffset(), svg.data(), svg.size());

  // A program of its own rather than a copy of this one: a copy of a threaded program may start
  // with a lock another thread held (the allocator's, SDL's) and wait for it for ever.
  const std::string args[] = {toolPath(),
                              "3",
                              std::to_string(bucket),
                              std::to_string(svg.size()),
                              seconds(bounds.seconds),
                              std::to_string(::getpid())};
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, block.fd, 3);  // the copy is not closed on exec
  const auto started = std::chrono::steady_clock::now();
  pid_t child = -1;
  const int failed = ::posix_spawn(&child, args[0].c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) {
    error = "its drawing program " + args[0] + " cannot be started (" + std::strerror(failed) + ")";
    return nullptr;
  }

  char statm[64], stat[64];
  std::snprintf(statm, sizeof statm, "/proc/%d/statm", static_cast<int>(child));
  std::snprintf(stat, sizeof stat, "/proc/%d/stat", static_cast<int>(child));
  // Processor time is the bound; the wall clock only catches a program that does not run.
  const double wallBound = bounds.seconds * 4 + 5;
  double cpu = 0;
  int status = 0;
  // Most pictures take a few milliseconds: look often at first, then every few.
  auto nap = std::chrono::microseconds(200);
  for (;;) {
    rusage used{};
    const pid_t done = ::wait4(child, &status, WNOHANG, &used);
    if (done == child) {
      cpu = secondsOf(used.ru_utime) + secondsOf(used.ru_stime);
      break;
    }
    if (done < 0 && errno != EINTR) {
      error = std::string("lost its drawing program (") + std::strerror(errno) + ")";
      return nullptr;
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    cpu = std::max(cpu, cpuSeconds(stat));  // whole clock ticks; the last answer is exact
    const long start = answer->startBytes.load();
    const long now = start > 0 ? residentBytes(statm) : -1;
    const bool tooBig = now > 0 && now - start > static_cast<long>(bounds.bytes);
    const bool tooSlow = cpu > bounds.seconds;
    if (tooBig || tooSlow || elapsed > wallBound) {
      ::kill(child, SIGKILL);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      if (spent) *spent = cpu;
      const std::string at = " to draw at " + std::to_string(bucket) + " pixels";
      if (tooBig) error = "needs more than " + std::to_string(bounds.bytes >> 20) + " MiB" + at;
      else if (tooSlow) error = "takes longer than " + seconds(bounds.seconds) + " s" + at;
      else error = "was not drawn after waiting " + seconds(elapsed) + " s (at " + std::to_string(bucket) + " pixels)";
      return nullptr;
    }
    std::this_thread::sleep_for(nap);
    nap = std::min<std::chrono::microseconds>(nap * 2, std::chrono::milliseconds(2));
  }
  if (spent) *spent = cpu;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = WIFSIGNALED(status) ? "brought its drawing program down (signal " + std::to_string(WTERMSIG(status)) + ")"
                                : "its drawing program failed (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    return nullptr;
  }
  if (!answer->ok) {
    error = answer->error;
    return nullptr;
  }
  if (answer->w <= 0 || answer->h <= 0 || answer->pitch < answer->w * 4 || SDL_BYTESPERPIXEL(answer->format) != 4 ||
      static_cast<std::size_t>(answer->pitch) * static_cast<std::size_t>(answer->h) > rasterPixelCapacity(bucket)) {
    error = "its drawing program answered with a picture of " + std::to_string(answer->w) + " x " + std::to_string(answer->h);
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, answer->w, answer->h, 32, answer->format);
  if (!s) {
    error = SDL_GetError();
    return nullptr;
  }
  const auto* from = static_cast<const Uint8*>(block.p) + rasterPixelsOffset(svg.size());
  const std::size_t row = static_cast<std::size_t>(answer->w) * 4;
  for (int y = 0; y < answer->h; ++y)
    std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                from + static_cast<std::size_t>(y) * static_cast<std::size_t>(answer->pitch), row);
  return s;
}

}  // namespace sb::detail
