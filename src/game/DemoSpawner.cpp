#include "game/DemoSpawner.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace game {

void DemoSpawner::reflect(sb::Fields<DemoSpawner>& f) {
  f.add("prefab", &DemoSpawner::prefab).add("spawnPoint", &DemoSpawner::spawnPoint).add("spread", &DemoSpawner::spread);
  f.handler("onClickSpawn", &DemoSpawner::onClickSpawn);
}

void DemoSpawner::onClickSpawn() {
  if (!prefab) return;
  const sb::Vec2 at{spawnPoint.x + sb::Random::range(-spread, spread), spawnPoint.y};
  if (scene().spawn(prefab.get(), at, sb::Random::range(-15.0f, 15.0f))) ++spawned_;
}

}  // namespace game
