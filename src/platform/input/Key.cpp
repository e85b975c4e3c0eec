/*
 * Translates between keys and their script names through one table indexed by the enum's value.
 */
#include "platform/input/Key.h"

#include <iterator>

namespace sb {

namespace {
// In the enum's order; keyName and keyFromName both read it.
constexpr std::string_view kNames[] = {
    "Left", "Right", "Up", "Down",
    "Escape", "Return", "Space", "Backspace", "Tab",
    "PageUp", "PageDown", "Home", "End",
    "Minus", "Equals", "KeypadPlus", "KeypadMinus",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Period",
    "Ctrl", "Shift",
};
// This catches a missing name but not a swapped one, so a new key goes at the same place in both
// lists.
static_assert(std::size(kNames) == kKeyCount, "one name per key, in the enum's order");
}  // namespace

std::string_view keyName(Key key) {
  const int i = static_cast<int>(key);
  // Key::Count and values outside the enum give an empty name.
  return i >= 0 && i < kKeyCount ? kNames[i] : std::string_view{};
}

std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace sb
