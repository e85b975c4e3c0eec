#include "save/SaveWriter.h"

#include "save/Thumbnail.h"

namespace save {

SaveWriter::SaveWriter() : thread_([this] { run(); }) {}

// Jobs still queued are written before join() returns, because run() leaves only once the queue is
// empty.
SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SaveWriter::submit(const SlotStore& store, std::string slot, nlohmann::json scene, sb::Image frame) {
  {
    std::lock_guard lock(mutex_);
    Job job{store, std::move(slot), std::move(scene), std::move(frame), SlotStore::now()};
    bool replaced = false;
    for (Job& queued : queue_)
      if (queued.slot == job.slot && queued.store.folder() == job.store.folder()) {
        // A newer save takes the place of one still waiting for the same slot, so a slow disk does
        // not pile up stale captures.
        queued = std::move(job);
        replaced = true;
        break;
      }
    if (!replaced) queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void SaveWriter::flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::uint64_t SaveWriter::written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

std::string SaveWriter::lastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

void SaveWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) {
      if (stopping_) return;
      continue;
    }
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    // Unlocked for the slow part so submit() need not wait for the disk; `busy_` keeps flush()
    // waiting although the queue may be empty.
    lock.unlock();
    const std::string text = SlotStore::slotText(job.scene, makeThumbnail(job.frame), job.savedAt);
    std::string error;
    const bool ok = job.store.writeText(job.slot, text, error);
    // The log is the game thread's; the failure waits here for whoever asks.
    lock.lock();
    busy_ = false;
    if (ok) ++written_;
    else lastError_ = "could not save '" + job.slot + "': " + error;
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace save
