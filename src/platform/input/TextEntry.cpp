#include "platform/input/TextEntry.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/Key.h"

namespace sb {
namespace {

// The character a letter, digit, space or minus key types; 0 for any other key.
char typedBy(Key k) {
  const int i = static_cast<int>(k);
  if (i >= static_cast<int>(Key::A) && i <= static_cast<int>(Key::Z))
    return static_cast<char>('a' + (i - static_cast<int>(Key::A)));
  if (i >= static_cast<int>(Key::Num0) && i <= static_cast<int>(Key::Num9))
    return static_cast<char>('0' + (i - static_cast<int>(Key::Num0)));
  if (k == Key::Space) return ' ';
  if (k == Key::Minus) return '-';
  return 0;
}

}  // namespace

void TextEntry::eraseLastCharacter(std::string& text) {
  if (text.empty()) return;
  std::size_t cut = text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.erase(cut);
}

void TextEntry::type(const Input& input, std::string& text, const std::function<void(std::string&)>& enter) {
  const std::vector<KeyEvent>& events = input.keyEvents();
  const bool systemTypes =
      std::any_of(events.begin(), events.end(), [](const KeyEvent& e) { return e.kind == KeyEvent::Kind::Text; });
  const bool command = input.keyHeld(Key::Ctrl);
  for (const KeyEvent& e : events) {
    if (e.kind == KeyEvent::Kind::Text) {
      for (char c : e.text)
        if (static_cast<unsigned char>(c) >= 0x20) text += c;
      continue;
    }
    if (e.key == Key::Backspace) {
      eraseLastCharacter(text);
    } else if (e.key == Key::Return) {
      if (!e.repeat && enter) enter(text);
    } else if (!systemTypes && !command) {
      if (const char c = typedBy(e.key)) text += c;
    }
  }
}

}  // namespace sb
