// The browser's picture pool: a page without threads rasterises on the page's own thread. A
// picture the frame must have is made when it is waited for; the rest are made while a frame
// waits for them with a deadline (the frame's own budget), so a scene's first frame or a zoom
// spreads its pictures over the frames that follow instead of stalling one.
#include "platform/render/detail/RasterCache.h"
#include "platform/render/detail/RasterPool.h"

#include <algorithm>
#include <utility>

namespace sb::detail {

RasterPool::~RasterPool() = default;

void RasterPool::submit(std::shared_ptr<Raster> job) { queue_.push_back(std::move(job)); }

std::vector<std::string> RasterPool::takeNotes() { return std::exchange(notes_, {}); }

namespace {
// Time spent making pictures that a frame went on without, per stretch of a frame's length:
// past the share, the rest wait for the next stretch and the nearest size already made stands in.
constexpr auto kStretch = std::chrono::milliseconds(16);
constexpr auto kShare = std::chrono::milliseconds(6);
RasterPool::Clock::time_point stretchStart;
RasterPool::Clock::duration spent{};
}  // namespace

bool RasterPool::done(const Raster& job) {
  if (job.done || held_) return job.done;
  const auto now = Clock::now();
  if (now - stretchStart > kStretch) {
    stretchStart = now;
    spent = {};
  }
  if (spent < kShare) {
    wait(job);
    spent += Clock::now() - now;
  }
  return job.done;
}

void RasterPool::wait(const Raster& job) {
  if (job.done) return;
  auto it = std::find_if(queue_.begin(), queue_.end(), [&](const std::shared_ptr<Raster>& j) { return j.get() == &job; });
  if (it == queue_.end()) return;
  std::shared_ptr<Raster> mine = *it;
  queue_.erase(it);
  std::string note;
  const bool kept = rasterise(*mine, note);
  if (!note.empty()) notes_.push_back(std::exchange(note, {}));
  mine->done = true;
  if (mine->surface && !kept && !mine->cacheFolder.empty())
    storeCachedRaster(mine->cacheFolder, mine->svg, mine->bucket, mine->surface, note);
  if (!note.empty()) notes_.push_back(std::move(note));
}

bool RasterPool::waitAll(Clock::time_point until) {
  // At least one picture a call, so a frame that is already late still makes progress.
  do {
    if (held_ || queue_.empty()) break;
    wait(*queue_.front());
  } while (Clock::now() < until);
  return queue_.empty();
}

void RasterPool::hold(bool on) { held_ = on; }

void RasterPool::work() {}

}  // namespace sb::detail
