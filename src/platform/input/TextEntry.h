#pragma once
#include <functional>
#include <string>

namespace sb {
class Input;

/// A one-line text field's share of a frame's keys: every press and every piece of text counts,
/// in the order they came (a quick typist puts several keys into one frame, a held Backspace
/// repeats). The system's text, when it sends any (screen keyboards, layouts), types the
/// letters; a desktop sends both a key and its text for one press, so then the letter keys type
/// nothing. Without system text a letter, digit, space or minus key types its character. A
/// letter with Ctrl held is a command and types nothing. Backspace takes one whole character
/// back, however many bytes it took.
struct TextEntry {
  /// Applies the frame's typing to `text`. An Enter press (a held Enter's repeats do not
  /// count) calls `enter` with the text typed so far, which it may change, and the typing
  /// after it goes on from there.
  static void type(const Input& input, std::string& text, const std::function<void(std::string&)>& enter = {});
  static void eraseLastCharacter(std::string& text);
};

}  // namespace sb
