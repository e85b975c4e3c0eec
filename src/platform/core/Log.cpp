#include "platform/core/Log.h"
#include "platform/core/LogSink.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace sb {
namespace {

// Web requests finish on worker threads and may log from there, so the sink is guarded.
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

LogSink& sink() {
  static LogSink s;
  return s;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void log(LogLevel level, std::string_view message) {
  // A sink must not call log or setLogSink itself: this mutex is held while it runs and is not
  // recursive.
  std::lock_guard lock(sinkMutex());
  if (sink()) {
    sink()(level, message);
    return;
  }
  std::fprintf(stderr, "stickbox %s: %.*s\n", levelName(level), static_cast<int>(message.size()),
               message.data());
}

namespace {
std::atomic<std::uint64_t> gContentErrors{0};
}  // namespace

void logContentError(std::string_view message) {
  // Relaxed order is enough, as the count guards no other data.
  gContentErrors.fetch_add(1, std::memory_order_relaxed);
  log(LogLevel::Error, message);
}

std::uint64_t contentErrorCount() { return gContentErrors.load(std::memory_order_relaxed); }

void setLogSink(LogSink s) {
  std::lock_guard lock(sinkMutex());
  // An empty s brings back the stderr output.
  sink() = std::move(s);
}

}  // namespace sb
