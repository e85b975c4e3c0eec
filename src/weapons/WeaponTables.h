#pragma once
// What a hand weapon or a bullet does to a standing ragdoll, looked up by name. The rows are
// data so a new weapon is one line here, not a new branch in the contact code.
#include <string_view>

#include "vocab/Vocabulary.h"

namespace weapons {

// Copy names of the hand weapons. Only the weapon code compares them.
inline constexpr std::string_view kPuska1Clone = "puska1(Clone)";
inline constexpr std::string_view kPuska2Clone = "puska2(Clone)";
inline constexpr std::string_view kPuska3Clone = "puska3(Clone)";
inline constexpr std::string_view kPuska4Clone = "puska4(Clone)";
inline constexpr std::string_view kPuska5Clone = "puska5(Clone)";
inline constexpr std::string_view kPuska6Clone = "puska6(Clone)";
inline constexpr std::string_view kPuska7Clone = "puska7(Clone)";
inline constexpr std::string_view kPuska8Clone = "puska8(Clone)";
inline constexpr std::string_view kPuska9Clone = "puska9(Clone)";
inline constexpr std::string_view kNoz1Clone = "noz1(Clone)";
inline constexpr std::string_view kNoz2Clone = "noz2(Clone)";
inline constexpr std::string_view kNoz3Clone = "noz3(Clone)";
inline constexpr std::string_view kNoz4Clone = "noz4(Clone)";
inline constexpr std::string_view kNoz5Clone = "noz5(Clone)";
inline constexpr std::string_view kGrabulja1Clone = "grabulja1(Clone)";
inline constexpr std::string_view kMac1Clone = "mac1(Clone)";
inline constexpr std::string_view kBaklja1Clone = "baklja1(Clone)";
inline constexpr std::string_view kSuriken1Clone = "suriken1(Clone)";
inline constexpr std::string_view kRukaIron1Clone = "rukaIron1(Clone)";
inline constexpr std::string_view kBoxer1Clone = "boxer1(Clone)";
inline constexpr std::string_view kLenjir1Clone = "lenjir1(Clone)";
inline constexpr std::string_view kSekira1Clone = "sekira1(Clone)";
inline constexpr std::string_view kAsov1Clone = "asov1(Clone)";

/// What a melee hit does to a standing ragdoll.
enum class MeleeEffect {
  None,    ///< nothing (the drill and anything not listed)
  Damage,  ///< minusHealth(damage)
  Kill,    ///< stayOff(): the stun gun
  Cut,     ///< deleteJoints(): cut apart
};

struct MeleeRow {
  std::string_view weapon;  ///< the weapon's copy name
  MeleeEffect effect;
  int damage;  ///< for Damage only
};

/// The melee table: one row per weapon copy name.
inline constexpr MeleeRow kMeleeTable[] = {
    {kNoz1Clone, MeleeEffect::Damage, 4},
    {kNoz2Clone, MeleeEffect::Damage, 4},
    {kGrabulja1Clone, MeleeEffect::Damage, 4},
    {kMac1Clone, MeleeEffect::Damage, 4},
    {kBaklja1Clone, MeleeEffect::Damage, 4},
    {kSuriken1Clone, MeleeEffect::Damage, 3},
    {kRukaIron1Clone, MeleeEffect::Damage, 3},
    {kBoxer1Clone, MeleeEffect::Damage, 3},
    {kLenjir1Clone, MeleeEffect::Damage, 3},
    {kSekira1Clone, MeleeEffect::Damage, 5},
    {kAsov1Clone, MeleeEffect::Damage, 5},
    {kNoz3Clone, MeleeEffect::Damage, 8},
    {kNoz4Clone, MeleeEffect::Damage, 12},
    {vocab::kSoker1Clone, MeleeEffect::Kill, 0},
    {kNoz5Clone, MeleeEffect::Cut, 0},
};

struct BulletRow {
  std::string_view shooter;  ///< copy name of the object that fired the bullet
  int damage;
};

/// The bullet table: damage by the firing object's copy name.
inline constexpr BulletRow kBulletTable[] = {
    {kPuska1Clone, 4}, {kPuska2Clone, 4}, {kPuska3Clone, 4}, {kPuska6Clone, 4}, {kPuska7Clone, 4},
    {kPuska9Clone, 4}, {kPuska4Clone, 3}, {kPuska5Clone, 3}, {kPuska8Clone, 3},
    {vocab::kTenk3Clone, 10}, {vocab::kTenk2Clone, 10},
};

/// The melee row for a weapon's copy name; {name, None, 0} when it has none.
MeleeRow meleeEffect(std::string_view weaponName);
/// Bullet damage for the firing object's copy name; 0 when it is not in the table.
int bulletDamage(std::string_view shooterName);

}  // namespace weapons
