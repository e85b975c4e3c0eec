#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Collider;
class SoundPlayer;
struct Collision;
template <class T> class Fields;
}  // namespace sb

/// The scanner: a belt that carries ragdoll parts to the left at 6 units a second, and a beam
/// that cuts an intact ragdoll at every other part (the even entries of its `childrens`), so it
/// falls apart in chunks rather than pieces.
class Skener : public sb::Component {
 public:
  static constexpr const char* kTypeName = "Skener";
  static void reflect(sb::Fields<Skener>& f);

  /// Every sound player on the scanner's object, in order, gathered at creation: 0 plays the
  /// scream, 1 its own preset clip.
  std::vector<sb::Ref<sb::SoundPlayer>> aSource;

  void awake() override;
  void onTriggerEnter(sb::Collider& other) override;
  void onCollisionStay(const sb::Collision& c) override;
};
