#include "platform/physics/detail/StepWorker.h"

#include <cassert>
#include <utility>

namespace sb::physics {

StepWorker::~StepWorker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void StepWorker::start(std::function<void()> job) {
  assert(!running_ && "one step at a time");
  if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = std::move(job);
    hasJob_ = true;
  }
  running_ = true;
  wake_.notify_one();
}

void StepWorker::wait() {
  if (!running_) return;
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return !hasJob_; });
  running_ = false;
}

void StepWorker::loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return hasJob_ || quit_; });
    if (quit_) return;
    std::function<void()> job = std::move(job_);
    lock.unlock();
    job();
    lock.lock();
    hasJob_ = false;
    done_.notify_one();
  }
}

}  // namespace sb::physics
