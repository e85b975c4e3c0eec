#pragma once
#include "platform/core/Component.h"

namespace sb {
class Collider;
template <class T> class Fields;
}  // namespace sb

/// The trampoline: a ragdoll part that drops into its trigger area is thrown up with one step
/// of `force`, and the bed shows its pressed picture for 0.1 s. Anything that is not a ragdoll
/// part lands on it like on any other box.
class skakaonica : public sb::Component {
 public:
  static constexpr const char* kTypeName = "skakaonica";
  static void reflect(sb::Fields<skakaonica>& f);

  /// How long the pressed picture shows after a bounce.
  static constexpr float kPressedTime = 0.1f;

  /// The upward push one entering part gets for one physics step (a template may state another).
  float force = 30000;
  /// The pressed picture is showing.
  bool jump = false;
  /// Seconds since the bounce that showed it.
  float timerJump = 0;

  void onTriggerEnter(sb::Collider& other) override;
  void update() override;

 private:
  void showSprite(int index);
};
