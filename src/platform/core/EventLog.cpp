/*
 * Builds an event's fields as JSON text and sets the sink that emitEvent() writes to. Each value
 * is appended straight after key() has put the comma and the quoted name, so the text stays a
 * valid member list without braces.
 */
#include "platform/core/EventLog.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace sb {

void setEventSink(EventSink* sink) { detail::eventSink = sink; }

void EventFields::key(std::string_view k) {
  if (!text_.empty()) text_ += ',';
  // Keys must be valid UTF-8: this dump() throws otherwise, unlike the one for text values.
  text_ += nlohmann::json(std::string(k)).dump();
  text_ += ':';
}

EventFields& EventFields::add(std::string_view k, std::string_view value) {
  key(k);
  // Names come from content and downloads: replace bad UTF-8 rather than throw.
  text_ += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
