#include "save/SlotHeader.h"

#include "platform/core/JsonReader.h"
#include "save/SaveFormat.h"

namespace save {
namespace {

constexpr std::size_t kEnd = std::string_view::npos;

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Just past the string that starts at i (a '"'), or kEnd when the text ends inside it.
std::size_t skipString(std::string_view t, std::size_t i) {
  for (++i; i < t.size(); ++i) {
    if (t[i] == '\\') ++i;
    else if (t[i] == '"') return i + 1;
  }
  return kEnd;
}

// Just past the value that starts at i, or kEnd when the text ends inside it. Brackets are only
// counted, not matched: a value skipped here is checked in full when the save is loaded. No
// recursion, so no nesting can exhaust the stack.
std::size_t skipValue(std::string_view t, std::size_t i) {
  if (t[i] == '"') return skipString(t, i);
  if (t[i] == '{' || t[i] == '[') {
    std::size_t depth = 0;
    while (i < t.size()) {
      const char c = t[i];
      if (c == '"') {
        i = skipString(t, i);
        if (i == kEnd) return kEnd;
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      else if ((c == '}' || c == ']') && --depth == 0) return i + 1;
      ++i;
    }
    return kEnd;
  }
  // A number, true, false or null; one that runs to the end of the text may go on past it.
  std::size_t j = i;
  while (j < t.size() && !space(t[j]) && t[j] != ',' && t[j] != '}' && t[j] != ']') ++j;
  return j == t.size() ? kEnd : j;
}

}  // namespace

bool scanSlotHeader(std::string_view text, std::string_view source, SlotHeader& out, std::string& error) {
  out = {};
  // Malformed text is described by the game's JSON reader, which names the line and column.
  auto malformed = [&] {
    nlohmann::json ignored;
    if (sb::readJson(source, text, ignored, error, saveJsonLimits())) error = std::string(source) + ": malformed";
    return false;
  };
  auto cut = [&] {
    out.cutShort = true;
    return true;
  };
  std::size_t i = 0;
  auto skipSpace = [&] {
    while (i < text.size() && space(text[i])) ++i;
  };
  skipSpace();
  if (i == text.size() || text[i] != '{') return malformed();
  ++i;
  for (;;) {
    skipSpace();
    if (i == text.size()) return cut();
    if (text[i] == '}') return true;
    if (text[i] != '"') return malformed();
    const std::size_t keyEnd = skipString(text, i);
    if (keyEnd == kEnd) return cut();
    // The names looked for hold no escapes, so the raw text between the quotes is enough.
    const std::string_view key = text.substr(i + 1, keyEnd - i - 2);
    i = keyEnd;
    skipSpace();
    if (i == text.size()) return cut();
    if (text[i] != ':') return malformed();
    ++i;
    skipSpace();
    if (i == text.size()) return cut();
    const std::size_t start = i;
    const std::size_t end = skipValue(text, i);
    if (end == kEnd) return cut();
    nlohmann::json* into = key == "format" ? &out.format : key == "version" ? &out.version : key == "slot" ? &out.slot : nullptr;
    if (into && !sb::readJson(source, text.substr(start, end - start), *into, error, saveJsonLimits())) return false;
    out.complete = !out.format.is_null() && !out.version.is_null() && !out.slot.is_null();
    if (out.complete) return true;
    i = end;
    skipSpace();
    if (i == text.size()) return cut();
    if (text[i] == '}') return true;
    if (text[i] != ',') return malformed();
    ++i;
  }
}

}  // namespace save
