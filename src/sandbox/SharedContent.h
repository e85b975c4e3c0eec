#pragma once
#include <vector>

#include "platform/core/Assets.h"

class display;
namespace sb {
class Object;
class Scene;
}  // namespace sb

namespace sandbox {

/// What item components borrow from the scene controller: clips, templates and sprite arrays
/// that come with the scene. A read-only view of the display on the main camera, so a borrower
/// sees none of the controller's working state. Without a controller every list is empty and
/// every template is none. Make one where it is needed; it holds nothing beyond the call.
class SharedContent {
 public:
  explicit SharedContent(const sb::Scene& scene);

  /// True when the scene has a controller to borrow from.
  bool present() const { return d_ != nullptr; }

  /// At least two scream clips; users pick element 0 or 1.
  const std::vector<sb::AudioClip>& stickDead() const;
  /// 0 the contact explosives' blast, 1 the laser's cut, 2 eating.
  const std::vector<sb::AudioClip>& sounds() const;
  /// The loudspeaker's three tunes.
  const std::vector<sb::AudioClip>& musicZvucnik() const;
  /// The blood splash template.
  sb::Object* krvObject() const;
  /// The explosion effect template.
  sb::Object* explosion() const;
  /// The zombie reference ragdoll of look 1, 2 or 3 (none for any other number).
  sb::Object* zombieReal(int look) const;

  /// Sprite arrays: button pictures (off, on), the lamp, sparks, mortar shells, the trampoline,
  /// the loudspeaker and the bow.
  const std::vector<sb::Sprite>& magnetOn() const;
  const std::vector<sb::Sprite>& lampaOn() const;
  const std::vector<sb::Sprite>& lampaLight() const;
  const std::vector<sb::Sprite>& strujaEffects() const;
  const std::vector<sb::Sprite>& spritesMinobacacRaketa() const;
  const std::vector<sb::Sprite>& skakaonica() const;
  const std::vector<sb::Sprite>& zvucnik() const;
  const std::vector<sb::Sprite>& luk() const;

 private:
  const display* d_;
};

}  // namespace sandbox
