#include "platform/core/EventLog.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/JsonWriter.h"

namespace sb {

void setEventSink(EventSink* sink) { detail::eventSink = sink; }

void EventFields::key(std::string_view k) {
  if (!text_.empty()) text_ += ',';
  text_ += jsonText(std::string(k));
  text_ += ':';
}

EventFields& EventFields::add(std::string_view k, std::string_view value) {
  key(k);
  text_ += jsonText(std::string(value));  // names come from content and downloads
  return *this;
}

EventFields& EventFields::add(std::string_view k, double value) {
  key(k);
  // JSON has no NaN or infinity, so both become null.
  text_ += std::isfinite(value) ? nlohmann::json(value).dump() : "null";
  return *this;
}

EventFields& EventFields::add(std::string_view k, int value) {
  key(k);
  text_ += std::to_string(value);
  return *this;
}

EventFields& EventFields::add(std::string_view k, bool value) {
  key(k);
  text_ += value ? "true" : "false";
  return *this;
}

EventFields& EventFields::add(std::string_view k, Vec2 p) {
  key(k);
  auto number = [](float v) { return std::isfinite(v) ? nlohmann::json(v).dump() : std::string("null"); };
  text_ += '[' + number(p.x) + ',' + number(p.y) + ']';
  return *this;
}

}  // namespace sb
