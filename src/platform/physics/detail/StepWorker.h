#pragma once
// The thread a physics step runs on while the main thread paints the last frame.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace sb::physics {

/// One job at a time on one thread of its own, started with the first job and ended with the
/// worker. start() hands the job over; wait() returns once it has run. Everything the job
/// wrote is seen by the caller after wait() (the lock hands it over).
class StepWorker {
 public:
  StepWorker() = default;
  ~StepWorker();
  StepWorker(const StepWorker&) = delete;
  StepWorker& operator=(const StepWorker&) = delete;

  void start(std::function<void()> job);
  void wait();
  bool busy() const { return running_; }

 private:
  void loop();

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::function<void()> job_;
  bool hasJob_ = false;
  bool quit_ = false;
  bool running_ = false;  // started and not waited for (the caller's side only)
};

}  // namespace sb::physics
