#include "sandbox/createInstance.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "sandbox/SceneEdits.h"
#include "sandbox/display.h"

void createInstance::reflect(sb::Fields<createInstance>& f) {
  f.add("realItem", &createInstance::realItem).add("swish", &createInstance::swish);
  f.handler("OnClickCreate", &createInstance::OnClickCreate);
}

sb::Object* createInstance::placeItem(sb::Scene& scene, const sb::Object* item, sb::Vec2 at) {
  sb::Object* copy = scene.spawn(item, at, 0, sb::Scene::Activation::Held);
  if (!copy) return nullptr;
  copy->transform().setPosition(sb::Vec3{at, 100});
  if (display* d = scene.onMainCamera<display>()) d->globalList.emplace_back(copy);
  return copy;
}

void createInstance::OnClickCreate() {
  sb::Object* camera = scene().mainCamera();
  if (!camera) return;
  // Spawned at the camera's x, height 1.5, depth 100, unturned; no check that the spot is free.
  createAt({camera->transform().position().x, 1.5f});
}

bool createInstance::createAt(sb::Vec2 at) {
  sb::Object* camera = scene().mainCamera();
  if (!camera || !realItem) return false;
  sandbox::Edit edit(scene(), sandbox::EditKind::Spawn);
  sb::Object* copy = placeItem(scene(), realItem.get(), at);
  if (!copy) {
    edit.cancel();
    return false;
  }
  scene().release(*copy);
  display* d = camera->get<display>();
  if (d)
    if (sb::SoundPlayer* sound = d->audioSource.get()) {
      sound->setClip(swish);
      sound->play();
    }
  return true;
}
