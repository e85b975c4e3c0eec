#include "sandbox/SceneEdits.h"

#include "platform/core/Scene.h"

namespace sandbox {

namespace {
const EditHooks& hooksOf(const sb::Scene& scene) {
  static const EditHooks none;
  const EditHooks* h = scene.service<EditHooks>();
  return h ? *h : none;
}
}  // namespace

void dragStarts(sb::Scene& scene) {
  if (const EditHooks& h = hooksOf(scene); h.dragStarts) h.dragStarts(scene);
}

void dragEnds(sb::Scene& scene, bool moved) {
  if (const EditHooks& h = hooksOf(scene); h.dragEnds) h.dragEnds(scene, moved);
}

bool sceneCommand(sb::Scene& scene, SceneCommand command) {
  const EditHooks& h = hooksOf(scene);
  return h.command && h.command(scene, command);
}

Edit::Edit(sb::Scene& scene, EditKind kind) : scene_(scene), kind_(kind) {
  if (const EditHooks& h = hooksOf(scene_); h.begins) h.begins(scene_);
}

Edit::~Edit() {
  if (const EditHooks& h = hooksOf(scene_); !cancelled_ && h.done) h.done(scene_, kind_);
}

}  // namespace sandbox
