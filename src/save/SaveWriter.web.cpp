// The browser's save writer: a page without cross-origin isolation has no threads, so a save
// is written when it is handed over, inside the frame that asks for it (turning a scene into
// text and writing it to the page's storage takes a few milliseconds for a normal scene).
// The interface is the desktop's, so the game cannot tell.
#include "save/SaveWriter.h"

#include "save/Thumbnail.h"

namespace save {

SaveWriter::SaveWriter() = default;
SaveWriter::~SaveWriter() = default;

void SaveWriter::submit(const SlotStore& store, std::string slot, nlohmann::json scene, sb::Image frame) {
  const std::string text = SlotStore::slotText(scene, makeThumbnail(frame), SlotStore::now());
  std::string error;
  if (store.writeText(slot, text, error)) ++written_;
  else lastError_ = "could not save '" + slot + "': " + error;
}

void SaveWriter::flush() {}

std::uint64_t SaveWriter::written() const { return written_; }

std::string SaveWriter::lastError() const { return lastError_; }

void SaveWriter::run() {}

}  // namespace save
