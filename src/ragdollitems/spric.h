#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {
struct Collision;
template <class T> class Fields;
}  // namespace sb
class stick;

/// A syringe. Held, it turns each physics step so that its needle (the local negative y end)
/// points at the nearest ragdoll torso; each fresh touch of a ragdoll part while held applies
/// its kind to that ragdoll when the kind's condition holds, and always plays `spricSound`.
/// It is never used up and the drag goes on.
///
/// Kinds: 1 lethal (standing ragdolls), 2 to 4 the zombie serums (looks 1 to 3, unless the
/// ragdoll already has that look), 5 dismembering (joints still intact), 6 poison (standing and
/// no slow death running). Any other number only plays the sound.
class spric : public sb::Component {
 public:
  static constexpr const char* kTypeName = "spric";
  static void reflect(sb::Fields<spric>& f);

  int spricNumber = 0;
  sb::AudioClip spricSound;
  /// The last aim angle in degrees.
  float rot_z = 0;
  /// The last unit direction to the target.
  sb::Vec3 diff{};

  void fixedUpdate() override;
  void onCollisionEnter(const sb::Collision& c) override;

 private:
  bool held() const;
  /// Applies this syringe's kind to the ragdoll if the kind's condition holds.
  void inject(stick& ragdoll, sb::Vec2 point) const;
};
