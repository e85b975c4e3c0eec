#include "platform/render/detail/RasterPool.h"

#include "platform/render/SpriteLibrary.h"
#include "platform/render/detail/BoundedRaster.h"
#include "platform/render/detail/RasterCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <utility>

namespace sb::detail {

Raster::~Raster() {
  if (surface) SDL_FreeSurface(surface);
}

RasterPool::~RasterPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    held_ = false;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void RasterPool::submit(std::shared_ptr<Raster> job) {
  std::lock_guard lock(mutex_);
  if (workers_.empty()) {
    // A few: the drawing thread goes on meanwhile, and the machine has other work.
    const unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
  }
  queue_.push_back(std::move(job));
  wake_.notify_one();
}

std::vector<std::string> RasterPool::takeNotes() {
  std::lock_guard lock(mutex_);
  return std::exchange(notes_, {});
}

bool RasterPool::done(const Raster& job) {
  std::lock_guard lock(mutex_);
  return job.done;
}

void RasterPool::wait(const Raster& job) {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return job.done; });
}

bool RasterPool::waitAll(Clock::time_point until) {
  std::unique_lock lock(mutex_);
  return finished_.wait_until(lock, until, [&] { return queue_.empty() && busy_ == 0; });
}

void RasterPool::hold(bool on) {
  {
    std::lock_guard lock(mutex_);
    held_ = on;
  }
  wake_.notify_all();
}

void RasterPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || (!held_ && !queue_.empty()); });
    if (stopping_) return;
    std::shared_ptr<Raster> job = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    lock.unlock();
    // SDL keeps its error text per thread, so the message is this job's own.
    std::string note;
    SDL_Surface* surface = job->cacheFolder.empty() ? nullptr : loadCachedRaster(job->cacheFolder, job->svg, job->bucket, note);
    const bool kept = surface != nullptr;
    std::string error;
    if (!surface && job->outside) {
      const RasterBounds bounds{SpriteLibrary::kOutsideDrawSeconds, SpriteLibrary::kOutsideDrawBytes};
      surface = rasteriseBounded(job->svg, job->bucket, bounds, error);
    } else if (!surface) {
      if (SDL_RWops* rw = SDL_RWFromConstMem(job->svg.data(), static_cast<int>(job->svg.size()))) {
        surface = IMG_LoadSizedSVG_RW(rw, job->bucket, job->bucket);
        SDL_RWclose(rw);
      }
      if (!surface) error = SDL_GetError();
    }
    lock.lock();
    // Said with the picture, so whoever takes it hears of the bad file too.
    if (!note.empty()) notes_.push_back(std::exchange(note, {}));
    job->surface = surface;
    job->error = std::move(error);
    job->done = true;
    --busy_;
    finished_.notify_all();
    // Kept for the next run after the frame has it: this run need not wait for the disk. The
    // job (and so the surface) lives until this worker lets go of it.
    if (surface && !kept && !job->cacheFolder.empty()) {
      lock.unlock();
      storeCachedRaster(job->cacheFolder, job->svg, job->bucket, surface, note);
      lock.lock();
    }
    if (!note.empty()) notes_.push_back(std::move(note));
  }
}

}  // namespace sb::detail
