#pragma once
// Collects log lines for the duration of a test.
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace sbtest {

class LogCapture {
 public:
  LogCapture() {
    sb::setLogSink([this](sb::LogLevel, std::string_view m) { lines.emplace_back(m); });
  }
  ~LogCapture() { sb::setLogSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> lines;
};

}  // namespace sbtest
