#pragma once
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Collider;
class Object;
class SoundPlayer;
template <class T> class Fields;
}  // namespace sb

/// The tesla coil: every part of a spawned ragdoll that enters its field is electrocuted and
/// kicked 30000 to one side, with five sparks, a scream and the zap. It has no once-only guard:
/// a ragdoll tumbling through is struck again at each new entry.
class tesla : public sb::Component {
 public:
  static constexpr const char* kTypeName = "tesla";
  static void reflect(sb::Fields<tesla>& f);

  /// The coil's own sound player, for the zap.
  sb::Ref<sb::SoundPlayer> aSource;
  sb::AudioClip clip;
  /// Scream clips played on the ragdoll's voice; elements 0 and 1 are used.
  std::vector<sb::AudioClip> stickClip;
  /// The spark template.
  sb::Ref<sb::Object> struja;

  void onTriggerEnter(sb::Collider& other) override;

 private:
  void spark(sb::Vec2 at);
};
