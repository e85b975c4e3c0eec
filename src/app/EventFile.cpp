#include "app/EventFile.h"

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/core/JsonWriter.h"

namespace app {

std::unique_ptr<EventFile> EventFile::open(const std::string& path, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "--events: " + path + " cannot be written";
    return nullptr;
  }
  return std::unique_ptr<EventFile>(new EventFile(std::move(out)));
}

void EventFile::write(std::string_view kind, const sb::EventFields& fields) {
  const sb::Time* clock = clock_ ? clock_() : nullptr;
  out_ << "{\"frame\":" << (clock ? clock->frameCount() : 0)
       << ",\"time\":" << nlohmann::json(clock ? clock->time() : 0.0).dump()
       << ",\"event\":" << sb::jsonText(std::string(kind));
  if (!fields.text().empty()) out_ << ',' << fields.text();
  out_ << "}\n";
}

bool EventFile::flush() {
  out_.flush();
  return static_cast<bool>(out_);
}

}  // namespace app
