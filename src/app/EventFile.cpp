#include "app/EventFile.h"

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/core/JsonWriter.h"

namespace app {

namespace {
// Lines are gathered and written in pieces of about this many bytes.
constexpr std::size_t kWriteAt = 64u << 10;
}  // namespace

std::unique_ptr<EventFile> EventFile::open(const std::string& path, std::string& error) {
  // A FIFO nobody reads would hold the game before its first frame; it is refused instead.
  sb::FileHandle file = sb::openFileForWriting(path, error);
  if (!file) {
    error = "--events: " + error;
    return nullptr;
  }
  return std::unique_ptr<EventFile>(new EventFile(std::move(file)));
}

void EventFile::write(std::string_view kind, const sb::EventFields& fields) {
  const sb::Time* clock = clock_ ? clock_() : nullptr;
  pending_ += "{\"frame\":" + std::to_string(clock ? clock->frameCount() : 0) +
              ",\"time\":" + nlohmann::json(clock ? clock->time() : 0.0).dump() +
              ",\"event\":" + sb::jsonText(std::string(kind));
  if (!fields.text().empty()) pending_ += "," + fields.text();
  pending_ += "}\n";
  if (pending_.size() >= kWriteAt) flush();
}

bool EventFile::flush() {
  if (!pending_.empty() && !failed_) failed_ = !sb::writeAllTo(file_, pending_);
  pending_.clear();
  return !failed_;
}

}  // namespace app
