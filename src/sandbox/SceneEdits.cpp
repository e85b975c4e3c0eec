/*
 * Passes the sandbox's edit, drag and command events to one shared set of hooks. Each call tests
 * its hook first, so an empty one is skipped, and a command without a hook returns false.
 */
#include "sandbox/SceneEdits.h"

#include <utility>

namespace sandbox {

namespace {
// Built on first use, so the hooks exist however early setEditHooks() is called.
EditHooks& hooks() {
  static EditHooks h;
  return h;
}
}  // namespace

void setEditHooks(EditHooks h) { hooks() = std::move(h); }

void dragStarts(sb::Scene& scene) {
  if (hooks().dragStarts) hooks().dragStarts(scene);
}

void dragEnds(sb::Scene& scene, bool moved) {
  if (hooks().dragEnds) hooks().dragEnds(scene, moved);
}

bool sceneCommand(sb::Scene& scene, SceneCommand command) {
  return hooks().command && hooks().command(scene, command);
}

Edit::Edit(sb::Scene& scene, EditKind kind) : scene_(scene), kind_(kind) {
  if (hooks().begins) hooks().begins(scene_);
}

Edit::~Edit() {
  if (!cancelled_ && hooks().done) hooks().done(scene_, kind_);
}

}  // namespace sandbox
