#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace sb::test {

// Collects log lines for as long as it lives (from any thread: web workers log too).
class LogCapture {
 public:
  LogCapture() {
    setLogSink([this](LogLevel, std::string_view m) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(m);
    });
  }
  ~LogCapture() { setLogSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // Whether one line holds every fragment.
  bool has(std::initializer_list<std::string_view> fragments) const {
    for (const std::string& line : lines()) {
      bool all = true;
      for (std::string_view f : fragments) all = all && line.find(f) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace sb::test
