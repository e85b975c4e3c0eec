#pragma once
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
class SoundPlayer;
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// The washing machine. The ragdoll the player drags into it is swallowed (destroyed, the drag
/// ended) and 1.5 s later a fresh limp copy of it is thrown out of the top with a scream. While
/// busy, or while the machine itself is held, it takes nothing, and it takes only the ragdoll
/// being dragged.
///
/// A ragdoll whose `myCopy` names no template that outlives it cannot come back out, so the
/// machine does not take it: the drag simply goes on.
///
/// The throw (30000 to one side, 20000 up) goes on the copy's head. Should the template be gone
/// by the time the wash is over, the machine goes idle without throwing anything out.
class wash : public sb::Component {
 public:
  static constexpr const char* kTypeName = "wash";
  static void reflect(sb::Fields<wash>& f);

  /// Seconds from the swallow to the throw.
  static constexpr float kWashTime = 1.5f;

  /// The machine's own sound, preset with the template; played at the throw.
  sb::Ref<sb::SoundPlayer> aSource;
  sb::AudioClip clip;
  /// Screams for the copy thrown out; elements 0 and 1 are used.
  std::vector<sb::AudioClip> clipDeath;
  /// A swallowed ragdoll is being washed.
  bool washGo = false;
  float timer = 0;
  /// What the swallowed ragdoll is re-created from.
  sb::Ref<sb::Object> stickCopy;

  void update() override;
  void onCollisionEnter(const sb::Collision& c) override;

 private:
  bool held() const;
  void eject();
  void throwOut(sb::Object& copy, sb::Vec2 force);
};
