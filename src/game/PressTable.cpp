#include "game/PressTable.h"

#include <memory>

#include "explosives/PressRows.h"
#include "machines/MoverComponents.h"
#include "platform/core/Scene.h"
#include "sandbox/PressRegistration.h"
#include "weapons/WeaponComponents.h"

namespace game {

sandbox::PressRows pressRows() {
  sandbox::PressRows rows;
  weapons::addPressRows(rows);
  explosives::addPressRows(rows);
  machines::addPressRows(rows);
  return rows;
}

void addPressRegistration(sb::Scene& scene) { scene.provide(std::make_shared<sandbox::PressRows>(pressRows())); }

}  // namespace game
