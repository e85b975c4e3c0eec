#include "sandbox/createInstance.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "sandbox/display.h"

void createInstance::reflect(sb::Fields<createInstance>& f) {
  f.add("realItem", &createInstance::realItem).add("swish", &createInstance::swish);
  f.handler("OnClickCreate", &createInstance::OnClickCreate);
}

void createInstance::OnClickCreate() {
  sb::Object* camera = scene().mainCamera();
  if (!camera || !realItem) return;
  // Spawned at the camera's x, height 1.5, depth 100, unturned; no check that the spot is free.
  sb::Object* copy = scene().spawn(realItem, {camera->transform().position().x, 1.5f}, 0);
  if (!copy) return;
  sb::Vec3 p = copy->transform().position();
  copy->transform().setPosition(sb::Vec3{p.x, p.y, 100});
  display* d = camera->get<display>();
  if (d) {
    d->globalList.emplace_back(copy);
    if (sb::SoundPlayer* sound = d->audioSource.get()) {
      sound->setClip(swish);
      sound->play();
    }
  }
  copy->setActive(true);
}
