#pragma once
// The names the game's logic compares. Components never hold references to what they meet;
// they recognise it by tag, by object name, or by the parent's name or tag. Every comparison is
// exact and case-sensitive: "Bomb1(Clone)" is not a bomb. The template generators in scripts/
// read the tags from here.
#include <string_view>

namespace vocab {

// Tags.
inline constexpr std::string_view kTagStick = "stick";  // ragdoll roots; also a body-part tag
inline constexpr std::string_view kTagTelo1 = "telo1";  // the part aiming weapons turn to
inline constexpr std::string_view kTagGlava = "glava";  // a ragdoll's head
inline constexpr std::string_view kTagGun = "gun";
inline constexpr std::string_view kTagNoz = "noz";
inline constexpr std::string_view kTagSoker = "soker";
inline constexpr std::string_view kTagBusilica = "busilica";
inline constexpr std::string_view kTagSpric = "spric";
inline constexpr std::string_view kTagBomb = "bomb";

/// A ragdoll body part as contact handlers see it: any of the three part tags.
inline bool isBodyPartTag(std::string_view tag) { return tag == kTagTelo1 || tag == kTagStick || tag == kTagGlava; }

// Spawned copies are named after their template with this suffix, without a space.
inline constexpr std::string_view kCloneSuffix = "(Clone)";

// Ragdoll roots spawned from the three ragdoll templates.
inline constexpr std::string_view kStickClone = "Stick(Clone)";
inline constexpr std::string_view kStick2Clone = "Stick2(Clone)";
inline constexpr std::string_view kStick3Clone = "Stick3(Clone)";
/// Area effects recognise a ragdoll only by its copy name, so a ragdoll placed in the scene
/// beforehand is pushed but not hurt by them.
inline bool isRagdollCopyName(std::string_view name) {
  return name == kStickClone || name == kStick2Clone || name == kStick3Clone;
}

inline constexpr std::string_view kBloodClone = "blood(Clone)";  // skipped by blasts and the magnet
inline constexpr std::string_view kOilBureClone = "oilBure(Clone)";
inline constexpr std::string_view kFuelClone = "fuel(Clone)";
inline constexpr std::string_view kBure2Clone = "bure2(Clone)";
inline constexpr std::string_view kBomb1Clone = "bomb1(Clone)";
inline constexpr std::string_view kBomb2Clone = "bomb2(Clone)";
inline constexpr std::string_view kKasikara1Clone = "kasikara1(Clone)";
inline constexpr std::string_view kPetarda1Clone = "petarda1(Clone)";
inline constexpr std::string_view kPetarda2Clone = "petarda2(Clone)";
inline constexpr std::string_view kTenk1Clone = "tenk1(Clone)";
inline constexpr std::string_view kTenk2Clone = "tenk2(Clone)";
inline constexpr std::string_view kTenk3Clone = "tenk3(Clone)";
inline constexpr std::string_view kRaketniSistem1Clone = "raketniSistem1(Clone)";
inline constexpr std::string_view kMinobacac1Clone = "minobacac1(Clone)";
inline constexpr std::string_view kMagnet1Clone = "magnet1(Clone)";
inline constexpr std::string_view kVentilator1Clone = "ventilator1(Clone)";
inline constexpr std::string_view kLampa1Clone = "lampa1(Clone)";
inline constexpr std::string_view kZvucnik1Clone = "zvucnik1(Clone)";
inline constexpr std::string_view kBus1Clone = "bus1(Clone)";
inline constexpr std::string_view kBuldozer1Clone = "buldozer1(Clone)";
inline constexpr std::string_view kSef1Clone = "sef1(Clone)";
inline constexpr std::string_view kAtm1Clone = "atm1(Clone)";
inline constexpr std::string_view kHandlampa1Clone = "handlampa1(Clone)";
inline constexpr std::string_view kLaser1Clone = "laser1(Clone)";
inline constexpr std::string_view kSoker1Clone = "soker1(Clone)";
inline constexpr std::string_view kBusilica1Clone = "busilica1(Clone)";

// Wearables, told apart by copy name.
inline constexpr std::string_view kNaocare1Clone = "naocare1(Clone)";
inline constexpr std::string_view kGasMask1Clone = "gasMask1(Clone)";
inline constexpr std::string_view kHelmet1Clone = "helmet1(Clone)";
inline constexpr std::string_view kHelmet3Clone = "helmet3(Clone)";
inline constexpr std::string_view kHelmetSpartan1Clone = "helmetSpartan1(Clone)";
inline constexpr std::string_view kMedal1Clone = "medal1(Clone)";
inline constexpr std::string_view kBootsClone = "boots(Clone)";

// Scene objects and children found by name (children keep their template names).
inline constexpr std::string_view kHingeCheckerCollider = "HingeCheckerCollider";
inline constexpr std::string_view kWallLeft = "Zid2";
inline constexpr std::string_view kWallRight = "Zid3";
inline constexpr std::string_view kCrusherWheel1 = "drobilica1";
inline constexpr std::string_view kCrusherWheel2 = "drobilica2";
inline constexpr std::string_view kModeButton = "ModeButton";

// Stored settings, their defaults, the sandbox scene and the rope's draw layer.
inline constexpr std::string_view kSettingBackground = "bg";
inline constexpr int kDefaultBackground = 1;
inline constexpr int kBackgroundCount = 3;  // stored as 1 to kBackgroundCount
inline constexpr std::string_view kSettingMode = "mode";
inline constexpr int kDefaultMode = 0;  // 0 or 1
// The player's own settings beside the game's: whether cut and dead ragdolls and their blood stay.
inline constexpr std::string_view kSettingKeepDead = "keepDead";
inline constexpr int kDefaultKeepDead = 0;  // 0 or 1
inline constexpr std::string_view kSandboxScene = "SampleScene";
inline constexpr int kSandboxSceneIndex = 1;
inline constexpr int kMenuSceneIndex = 0;
inline constexpr std::string_view kRopeLayer = "ui";
inline constexpr int kRopeOrder = 50;

}  // namespace vocab
