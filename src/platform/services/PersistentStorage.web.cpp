// The page's data folder lives in memory and is copied to the browser's storage (IndexedDB) on
// request; the page mounts it and reads it back before the game starts (dist/web/shell.html).
#include <emscripten.h>

#include "platform/services/PersistentStorage.h"

namespace {

// Copies run one at a time; a write that comes while one runs asks for another after it, so
// the last write always reaches the storage.
EM_JS(void, stickboxSyncStorage, (), {
  var s = Module.stickboxSync || (Module.stickboxSync = {running: false, again: false});
  if (s.running) {
    s.again = true;
    return;
  }
  var run = function() {
    s.running = true;
    s.again = false;
    FS.syncfs(false, function(err) {
      if (err) console.warn('stickbox: the page storage could not be written: ' + err);
      s.running = false;
      if (s.again) run();
    });
  };
  run();
});

}  // namespace

namespace sb {

void flushPersistentStorage() { stickboxSyncStorage(); }

}  // namespace sb
