#pragma once
// SVG pictures rasterised on worker threads, so a frame that needs many new pictures (a scene's
// first, a zoom across a size bucket) has them made side by side, and a frame that cannot wait
// goes on without them. Surfaces only: textures are made on the drawing thread.
#include <SDL2/SDL.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sb::detail {

/// One picture asked for: SVG text rasterised to fit a bucket x bucket square.
struct Raster {
  std::string svg;
  int bucket = 0;
  std::string cacheFolder;  // where big pictures are kept between runs; empty: nowhere
  std::string installedFolder;  // pictures the installation came with, only read; empty: none
  bool outside = false;     // from outside the game: drawn apart, within SpriteLibrary's bounds
  // Set by the worker, read once `done` (under the pool's lock).
  SDL_Surface* surface = nullptr;
  std::string error;
  bool done = false;

  ~Raster();
};

/// Makes the job's surface (from the kept pictures when there is one, else from the installed
/// ones, else from its SVG) and its error text; true when it came from either set of pictures. Any thread; notes say what was
/// wrong with a kept picture.
bool rasterise(Raster& job, std::string& note);

class RasterPool {
 public:
  using Clock = std::chrono::steady_clock;

  RasterPool() = default;
  ~RasterPool();
  RasterPool(const RasterPool&) = delete;
  RasterPool& operator=(const RasterPool&) = delete;

  /// Queues a picture; workers start with the first one.
  void submit(std::shared_ptr<Raster> job);
  bool done(const Raster& job);
  /// Waits until the job is done.
  void wait(const Raster& job);
  /// Waits until every queued job is done or `until` has come; true when all are done.
  bool waitAll(Clock::time_point until);
  /// Problems with the kept pictures since last asked (a bad file, a folder not writable).
  std::vector<std::string> takeNotes();
  /// Holds the workers back (tests: a picture still being made when a frame wants it).
  void hold(bool on);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<std::shared_ptr<Raster>> queue_;
  std::vector<std::string> notes_;
  int busy_ = 0;
  bool held_ = false, stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace sb::detail
