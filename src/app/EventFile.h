#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/EventLog.h"
#include "platform/core/FileAccess.h"

namespace sb {
class Time;
}

namespace app {

/// The --events log: one JSON object a line, {"frame": F, "time": T, "event": KIND, ...fields},
/// stamped with the clock of the scene that runs when the event happens.
class EventFile : public sb::EventSink {
 public:
  /// Opens (replaces) the file; nullptr with a message in `error` when it cannot be written.
  static std::unique_ptr<EventFile> open(const std::string& path, std::string& error);
  ~EventFile() override { flush(); }  // a run that ends early keeps what it logged

  /// Where the frame number and game time come from (the active scene's clock, or none).
  void setClock(std::function<const sb::Time*()> clock) { clock_ = std::move(clock); }
  void write(std::string_view kind, const sb::EventFields& fields) override;
  /// Writes out what is buffered; false when the file could not take it.
  bool flush();

 private:
  explicit EventFile(sb::FileHandle file) : file_(std::move(file)) {}
  sb::FileHandle file_;
  std::string pending_;  // lines not yet written out
  bool failed_ = false;
  std::function<const sb::Time*()> clock_;
};

}  // namespace app
