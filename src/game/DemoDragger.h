#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class RigidBody;
template <class T> class Fields;
}  // namespace sb

namespace game {

/// The demo's hand: a press on a body (not on a button) grabs it at that point, and until the
/// release each physics step gives the body the velocity that closes part of the gap to the
/// pointer, so thrown bodies keep their speed when let go.
class DemoDragger : public sb::Component {
 public:
  static constexpr const char* kTypeName = "DemoDragger";
  /// Fraction of the gap closed per second (higher follows the pointer more tightly).
  float strength = 12;

  static void reflect(sb::Fields<DemoDragger>& f);
  void update() override;
  void fixedUpdate() override;
  /// The body held now, or nullptr.
  sb::RigidBody* held() const;

 private:
  sb::Ref<sb::RigidBody> held_;
  sb::Vec2 grip_;  // where it was grabbed, in the body's local space
};

}  // namespace game
