#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class SoundPlayer;
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// The carousel's turning deck: it knocks a ragdoll off its feet and 50000 to one side, and
/// flings hand-held items, syringes and bombs 10000 aside, with its hit sound. It cuts nothing
/// and takes no health by itself.
class vrteska : public sb::Component {
 public:
  static constexpr const char* kTypeName = "vrteska";
  static void reflect(sb::Fields<vrteska>& f);

  sb::Ref<sb::SoundPlayer> aSource;
  /// The hit sound.
  sb::AudioClip clip;

  void onCollisionEnter(const sb::Collision& c) override;

 private:
  void playHit();
};
