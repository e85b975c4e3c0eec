#pragma once
// Collects log lines for as long as it lives, from any thread (web workers log too).
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LogSink.h"

namespace sbtest {

class LogCapture {
 public:
  LogCapture() {
    sb::setLogSink([this](sb::LogLevel, std::string_view m) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(m);
    });
  }
  ~LogCapture() { sb::setLogSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// The lines so far.
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  /// How many lines hold every fragment.
  int count(std::initializer_list<std::string_view> fragments) const {
    int n = 0;
    for (const std::string& line : lines()) {
      bool all = true;
      for (std::string_view f : fragments) all = all && line.find(f) != std::string::npos;
      n += all ? 1 : 0;
    }
    return n;
  }
  /// Whether one line holds every fragment.
  bool has(std::initializer_list<std::string_view> fragments) const { return count(fragments) > 0; }
  /// Forgets the lines so far.
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace sbtest
