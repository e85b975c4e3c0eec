#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace sb {

/// The fields of one event as JSON members ("key": value, ...), in the order they were added.
class EventFields {
 public:
  EventFields& add(std::string_view key, std::string_view text);
  EventFields& add(std::string_view key, const char* text) { return add(key, std::string_view(text)); }
  EventFields& add(std::string_view key, const std::string& text) { return add(key, std::string_view(text)); }
  EventFields& add(std::string_view key, double number);
  EventFields& add(std::string_view key, int number);
  EventFields& add(std::string_view key, bool flag);
  EventFields& add(std::string_view key, Vec2 point);
  /// The members written so far, without the braces.
  const std::string& text() const { return text_; }

 private:
  void key(std::string_view key);
  std::string text_;
};

/// Where events go when someone listens (the headless runner's --events log).
class EventSink {
 public:
  virtual ~EventSink() = default;
  /// One event of this kind; the sink adds when it happened.
  virtual void write(std::string_view kind, const EventFields& fields) = 0;
};

namespace detail {
inline EventSink* eventSink = nullptr;
inline std::string_view eventSource;
}  // namespace detail

/// Starts (a sink) or stops (nullptr) listening to events. The sink must outlive its use.
void setEventSink(EventSink* sink);

/// Reports an event to the sink, if one listens: `fill(EventFields&)` adds its fields. With no
/// sink this is one test of a pointer; nothing is built.
template <class Fill>
inline void emitEvent(std::string_view kind, Fill&& fill) {
  if (EventSink* sink = detail::eventSink) [[unlikely]] {
    EventFields fields;
    fill(fields);
    sink->write(kind, fields);
  }
}

/// Names what is acting while it is in scope ("bomb1(Clone)", "slow death"), so the damage
/// and deaths that follow can say what caused them. Scopes nest; the innermost one names the
/// source.
class EventSource {
 public:
  explicit EventSource(std::string_view who) : previous_(detail::eventSource) { detail::eventSource = who; }
  ~EventSource() { detail::eventSource = previous_; }
  EventSource(const EventSource&) = delete;
  EventSource& operator=(const EventSource&) = delete;
  /// The innermost source in scope, or "" when none is.
  static std::string_view current() { return detail::eventSource; }

 private:
  std::string_view previous_;
};

}  // namespace sb
