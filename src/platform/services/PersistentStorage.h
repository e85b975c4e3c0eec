#pragma once

namespace sb {

/// Makes the files written so far outlast the program where the platform keeps them in memory
/// first (the browser's storage); a file's own flush already does that on the desktop.
void flushPersistentStorage();

}  // namespace sb
