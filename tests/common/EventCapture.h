#pragma once
// Collects the game's events (what --events would log) for as long as it lives, each as the
// JSON object a line of the event log holds, without the frame and time.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EventLog.h"

namespace sbtest {

class EventCapture : public sb::EventSink {
 public:
  EventCapture() { sb::setEventSink(this); }
  ~EventCapture() override { sb::setEventSink(nullptr); }
  EventCapture(const EventCapture&) = delete;
  EventCapture& operator=(const EventCapture&) = delete;

  void write(std::string_view kind, const sb::EventFields& fields) override {
    nlohmann::json e = nlohmann::json::parse("{" + fields.text() + "}");
    e["event"] = std::string(kind);
    events_.push_back(std::move(e));
  }
  /// The events of one kind so far, in order.
  std::vector<nlohmann::json> of(std::string_view kind) const {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& e : events_)
      if (e["event"] == kind) out.push_back(e);
    return out;
  }

 private:
  std::vector<nlohmann::json> events_;
};

}  // namespace sbtest
