#pragma once
// The seven kinds of explosion. Each source passes its own row to explosives::blast; the
// strengths, radii and chained barrels differ per source, the algorithm does not.
#include <string_view>

#include "blast/Blast.h"
#include "vocab/Vocabulary.h"

namespace explosives {

/// Barrels and missiles set off the oil and fuel barrels; the buttons and the mortar shell
/// set off "bure2" only.
inline constexpr std::string_view kOilAndFuel[] = {vocab::kOilBureClone, vocab::kFuelClone};
inline constexpr std::string_view kBure2Only[] = {vocab::kBure2Clone};

/// An oil barrel throws harder than the others.
inline constexpr NamedPush kBarrelPushes[] = {{vocab::kOilBureClone, 10000}};
/// Missiles push by what they are; a rocket (any other name) pushes nothing.
inline constexpr NamedPush kMissilePushes[] = {
    {vocab::kBomb1Clone, 5000}, {vocab::kBomb2Clone, 13000}, {vocab::kKasikara1Clone, 7000}};

inline constexpr BlastRow kBarrelBlast{"barrel", 5, kOilAndFuel, {kBarrelPushes, 3000}, BloodRule::CreateKrv, 4, false};
inline constexpr BlastRow kDetonator1Blast{"detonator1", 7, kBure2Only, {{}, 10000}, BloodRule::SpawnTemplate, std::nullopt, true};
inline constexpr BlastRow kDetonator2Blast{"detonator2", 11, kBure2Only, {{}, 10000}, BloodRule::SpawnTemplate, 4, true};
inline constexpr BlastRow kFirecracker1Blast{"firecracker1", 3, kBure2Only, {{}, 1000}, BloodRule::SpawnTemplate, 1.5f, false};
inline constexpr BlastRow kFirecracker2Blast{"firecracker2", 5, kBure2Only, {{}, 2000}, BloodRule::SpawnTemplate, 1.5f, false};
inline constexpr BlastRow kMortarShellBlast{"mortarShell", 7, kBure2Only, {{}, 10000}, BloodRule::CreateKrv, 4, false};
inline constexpr BlastRow kMissileBlast{"missile", 7, kOilAndFuel, {kMissilePushes, std::nullopt}, BloodRule::SpawnTemplate,
                                        std::nullopt, false};

}  // namespace explosives
