#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
template <class T> class Fields;
}  // namespace sb

/// The cash machine: every fourth press plays its payout sound and, 1.2 s of game time later,
/// drops one copy of `money` just above it. Payouts run side by side when presses come fast.
class ATM : public sb::Component {
 public:
  static constexpr const char* kTypeName = "ATM";
  static void reflect(sb::Fields<ATM>& f);

  static constexpr int kPressesPerPayout = 4;
  static constexpr float kPayoutDelay = 1.2f;

  /// The money template.
  sb::Ref<sb::Object> money;
  /// Presses since the last payout.
  std::int32_t clicks = 0;

  void awake() override { clicks = 0; }

  /// One press of the machine; the fourth since the last payout starts one.
  void IncreaseClick();

 private:
  sb::Sequence payout();
};
