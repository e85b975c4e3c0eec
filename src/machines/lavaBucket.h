#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Collider;
class SoundPlayer;
template <class T> class Fields;
}  // namespace sb

/// The lava bucket: a ragdoll part that falls into its trigger area makes the ragdoll scream
/// and come apart (it is removed 2 s later), and the bucket hisses. A ragdoll already in
/// pieces, or anything that is not a ragdoll part, is left alone.
class lavaBucket : public sb::Component {
 public:
  static constexpr const char* kTypeName = "lavaBucket";
  static void reflect(sb::Fields<lavaBucket>& f);

  /// The bucket's sound player (its clip set with the item).
  sb::Ref<sb::SoundPlayer> aSource;

  void onTriggerEnter(sb::Collider& other) override;
};
