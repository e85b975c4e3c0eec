#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/Ref.h"

namespace sb {
class Object;
}

namespace sandbox {

/// The global action buttons, in the order content and the state dump list them. A press on
/// an item makes it the target of its kind's button and shows the button; the button acts on
/// that target.
enum class ButtonKind {
  Detonate,
  Detonate2,
  Petarda,
  Petarda2,
  RaketniSistem,
  Bus,
  Buldozer,
  Magnet,
  Ventilator,
  Tenk,
  TenkMitraljezac,
  Minobacac,
  Lampa,
  Zvucnik,
};
inline constexpr std::size_t kButtonKindCount = 14;

/// Every kind, in order.
constexpr std::array<ButtonKind, kButtonKindCount> allButtonKinds() {
  std::array<ButtonKind, kButtonKindCount> kinds{};
  for (std::size_t i = 0; i < kButtonKindCount; ++i) kinds[i] = static_cast<ButtonKind>(i);
  return kinds;
}

/// The name the button object goes by in content, saves and the dump ("detonateButton").
std::string_view buttonFieldName(ButtonKind kind);

/// The button object and the current target of every kind.
class GlobalButtons {
 public:
  sb::Ref<sb::Object>& button(ButtonKind kind) { return slot(kind).button; }
  const sb::Ref<sb::Object>& button(ButtonKind kind) const { return slot(kind).button; }
  sb::Ref<sb::Object>& target(ButtonKind kind) { return slot(kind).target; }
  const sb::Ref<sb::Object>& target(ButtonKind kind) const { return slot(kind).target; }

  /// Shows the kind's button, when there is one.
  void show(ButtonKind kind) const;
  /// The target is spent or gone: forgets it and hides its button.
  void release(ButtonKind kind);
  /// Hides the buttons a new press replaces: all but the firecrackers', which stay up until
  /// their firecracker is used.
  void hideReplaceable() const;

 private:
  struct Slot {
    sb::Ref<sb::Object> target;
    sb::Ref<sb::Object> button;
  };
  Slot& slot(ButtonKind kind) { return slots_[static_cast<std::size_t>(kind)]; }
  const Slot& slot(ButtonKind kind) const { return slots_[static_cast<std::size_t>(kind)]; }
  std::array<Slot, kButtonKindCount> slots_;
};

}  // namespace sandbox
