#pragma once
#include <string>

#include "platform/core/FileAccess.h"

namespace sb {

/// Held on the data folder for as long as the game runs there, so a second copy started on the
/// same folder can tell and say so. Both may go on: every write there is whole and the writers
/// take turns (writeFileAtomically), so the later save of a file is the one kept.
class DataFolderLock {
 public:
  /// Takes the lock of `folder` (made if missing); an empty folder takes none.
  explicit DataFolderLock(const std::string& folder);
  /// Whether another running copy of the game holds the folder.
  bool heldElsewhere() const { return heldElsewhere_; }

 private:
  FileHandle file_;
  bool heldElsewhere_ = false;
};

}  // namespace sb
