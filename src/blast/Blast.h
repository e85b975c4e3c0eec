#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace sb {
class Object;
class Scene;
class SoundPlayer;
}  // namespace sb

namespace explosives {

/// A source's push as a rule of its own object's name: the first matching name wins, any other
/// name gets `otherwise`, and a rule without `otherwise` pushes nothing for other names.
struct NamedPush {
  std::string_view name;
  float push;
};
struct PushRule {
  std::span<const NamedPush> byName;
  std::optional<float> otherwise;

  /// The push for a source whose own object bears this name, or none.
  constexpr std::optional<float> forSource(std::string_view ownName) const {
    for (const NamedPush& p : byName)
      if (p.name == ownName) return p.push;
    return otherwise;
  }
};

/// What a killed ragdoll bleeds: through its controller's createKrv, or a copy of a template
/// that the source hands in.
enum class BloodRule { CreateKrv, SpawnTemplate };

/// The constants that make one kind of explosion: everything about a blast that does not come
/// from the source's own fields at the moment it goes off.
struct BlastRow {
  /// What the row is called in the event log ("barrel", "detonator1", ...).
  std::string_view name;
  float radius;
  /// Barrels with these names in range are primed (never the source's own object).
  std::span<const std::string_view> chainNames;
  PushRule push;
  BloodRule blood;
  /// The local scale given to the effect copy in x and y; none keeps the template's own.
  std::optional<float> effectScale;
  /// Slows the game to a quarter until the scene controller restores it.
  bool slowMotion;
};

/// What the source brings at the moment it goes off.
struct BlastInputs {
  /// The source's own object: never primed by its own blast; its name picks the push.
  const sb::Object* self = nullptr;
  sb::Vec2 centre;
  /// Copied at a killed ragdoll's part for the rows with BloodRule::SpawnTemplate.
  const sb::Object* bloodTemplate = nullptr;
  /// Played after the bodies are dealt with; `clip`, when given, is set on it first.
  sb::SoundPlayer* sound = nullptr;
  std::optional<sb::AudioClip> clip;
  /// Copied at the centre and activated.
  const sb::Object* effect = nullptr;
};

/// The time scale that a slow-motion blast sets (the fixed step follows it).
inline constexpr float kSlowTimeScale = 0.25f;

/// Runs one blast to completion: primes the row's barrels in range, kills the standing
/// ragdolls whose parts are in range (one bleed each), pushes every rigid body in range
/// straight away from the centre, plays the sound and shows the effect. Never sets off
/// another blast itself. Returns the effect copy (nullptr without an effect), for a source
/// that removes it itself.
sb::Object* blast(sb::Scene& scene, const BlastRow& row, const BlastInputs& in);

/// A blood splash or one of its drops. A splash's drops are bodies of their own under the
/// splash's root, and neither blasts nor contact fuses should take them for something solid.
bool isBloodSplash(const sb::Object& o);

}  // namespace explosives
