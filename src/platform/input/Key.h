#pragma once
#include <optional>
#include <string_view>

namespace sb {

/// The keys the game and the desktop extras read, independent of SDL. Letters and digits are
/// the keys that type them on the player's layout. Ctrl and Shift stand for either side's key.
enum class Key : int {
  Left, Right, Up, Down,
  Escape, Return, Space, Backspace, Tab,
  PageUp, PageDown, Home, End,
  Minus, Equals, KeypadPlus, KeypadMinus,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Period,
  // Modifiers: either side's key counts.
  Ctrl, Shift,
  Count
};

/// Number of keys in the enum.
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// The key's name as scripts write it ("Left", "Escape", "F11", "Num3", "A").
std::string_view keyName(Key key);
/// The key of that name (exact, case-sensitive), or none.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace sb
