#include "platform/services/PersistentStorage.h"

namespace sb {

// The desktop's files are on disk once written and flushed; nothing more to do.
void flushPersistentStorage() {}

}  // namespace sb
