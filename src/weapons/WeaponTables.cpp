/*
 * Scans small constant tables in order; the first matching name wins.
 */
#include "weapons/WeaponTables.h"

namespace weapons {

MeleeRow meleeEffect(std::string_view weaponName) {
  for (const MeleeRow& row : kMeleeTable)
    if (row.weapon == weaponName) return row;
  // This row's name still views the caller's characters, so it must not outlive them.
  return {weaponName, MeleeEffect::None, 0};
}

int bulletDamage(std::string_view shooterName) {
  for (const BulletRow& row : kBulletTable)
    if (row.shooter == shooterName) return row.damage;
  return 0;
}

}  // namespace weapons
