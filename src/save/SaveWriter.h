#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/services/Image.h"
#include "save/SlotStore.h"

namespace save {

/// Writes slots on a worker thread, so a save costs the game thread only its capture: the
/// document goes over as it is, and turning it into text, shrinking the picture and the atomic
/// write all happen on the worker. A slot asked for again before its last write started is
/// written once, with the newer state.
class SaveWriter {
 public:
  SaveWriter();
  ~SaveWriter();  ///< finishes what is queued, then stops the thread
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;


  /// Queues a write of `scene` to `slot` in `store`; `frame` is the full-size picture to shrink
  /// into the slot's thumbnail (may be empty). Returns at once.
  void submit(const SlotStore& store, std::string slot, nlohmann::json scene, sb::Image frame);
  /// Waits until everything queued so far is on disk (the game quitting).
  void flush();
  /// Writes finished, and the last failure's message ("" when none failed).
  std::uint64_t written() const;
  std::string lastError() const;

 private:
  struct Job {
    SlotStore store;
    std::string slot;
    nlohmann::json scene;
    sb::Image frame;
    std::int64_t savedAt;
  };
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::uint64_t written_ = 0;
  std::string lastError_;
  std::thread thread_;  // last: starts once everything above is made
};

}  // namespace save
