#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/core/FileAccess.h"
#include "platform/core/Numbers.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

// The quoted flag lets "12" in quotes count as a name and not a number. The offsets are half open
// and lead back to the raw line, which set needs for its value.
struct Token {
  std::string text;
  bool quoted = false;
  std::size_t begin = 0, end = 0;  // where it stands in the line, quotes included
};

// Splits on blanks; "..." keeps blanks in a name; '#' at a token's start ends the line.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // A carriage return counts as a blank, so files with CR LF line ends read the same as those
    // with LF.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        error = "a quoted name is not closed";
        return false;
      }
      // In tap "Spawn Button" the quotes stand at 4 and 17, so the text is the 12 characters from
      // 5 and the token covers 4 to 18. There is no escape for a quote inside a name.
      out.push_back({std::string(line.substr(i + 1, close - i - 1)), true, i, close + 1});
      i = close + 1;
    } else {
      // Only a blank ends a plain word, so quotes and '#' inside it are kept: [1,"a"] is one
      // token.
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      out.push_back({std::string(line.substr(i, end - i)), false, i, end});
      i = end;
    }
  }
  return true;
}

bool number(const Token& t, float& out) { return !t.quoted && sb::parseFloat(t.text, out); }

// A screen pixel coordinate: finite and within reach of the screen, so nothing huge reaches the
// camera or the physics through a pointer.
bool coordinate(const Token& t, float& out) {
  return number(t, out) && std::fabs(out) <= kMaxScreenCoordinate;
}

// "3.0" fails because reading stops at the dot, and a value too big for an int fails through ec.
// Negative numbers pass, so callers check their own range.
bool whole(const Token& t, int& out) {
  if (t.quoted || t.text.empty() || t.text[0] == '+') return false;
  const char* end = t.text.data() + t.text.size();
  auto [ptr, ec] = std::from_chars(t.text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The tokens [from, to) as one name.
std::string joinName(const std::vector<Token>& t, std::size_t from, std::size_t to) {
  std::string s;
  // Joining with single blanks makes an unquoted Spawn Button equal to the quoted name, however
  // many blanks stood between the words.
  for (std::size_t i = from; i < to; ++i) s += (s.empty() ? "" : " ") + t[i].text;
  return s;
}

bool parseLine(std::string_view line, const std::vector<Token>& t, ScriptCommand& cmd, std::string& error) {
  const std::string& word = t[0].text;
  const std::size_t n = t.size() - 1;  // arguments
  auto point = [&](std::size_t at) {
    if (!coordinate(t[at], cmd.x) || !coordinate(t[at + 1], cmd.y)) {
      error = word + ": expected pixel coordinates X Y (each within " + std::to_string(int(kMaxScreenCoordinate)) +
              " of 0)";
      return false;
    }
    return true;
  };
  auto nameFrom = [&](std::size_t from, std::size_t to) {
    cmd.name = joinName(t, from, to);
    if (cmd.name.empty()) {
      error = word + ": expected a name";
      return false;
    }
    return true;
  };
  // A name, then X Y and optionally the frames the pointer takes to get there (counted from the
  // end, so the name may hold spaces): drag moves an object, place carries an inventory slot.
  auto nameThenPoint = [&](const char* named) {
    cmd.count = 10;
    float a = 0, b = 0;
    int frames = 0;
    if (n >= 4 && coordinate(t[n - 2], a) && coordinate(t[n - 1], b) && whole(t[n], frames)) {
      if (frames < 1 || frames > kMaxDragFrames) {
        error = word + ": frames must be 1 or more, and at most " + std::to_string(kMaxDragFrames);
        return false;
      }
      cmd.count = frames;
      cmd.x = a;
      cmd.y = b;
      return nameFrom(1, t.size() - 3);
    }
    if (n >= 3 && point(n - 1)) return nameFrom(1, t.size() - 2);
    error = word + ": expected " + named + " and pixel coordinates X Y, then optionally frames";
    return false;
  };
  if (word == "wait") {
    cmd.kind = Kind::Wait;
    if (n != 1 || !whole(t[1], cmd.count) || cmd.count < 0 || cmd.count > kMaxWaitFrames) {
      error = "wait: expected a number of frames (0 to " + std::to_string(kMaxWaitFrames) + ")";
      return false;
    }
    return true;
  }
  if (word == "down" || word == "move" || word == "up") {
    cmd.kind = word == "down" ? Kind::Down : word == "move" ? Kind::Move : Kind::Up;
    if (n != 2) {
      error = word + ": expected pixel coordinates X Y";
      return false;
    }
    return point(1);
  }
  if (word == "tap") {
    float x = 0, y = 0;
    if (n == 2 && coordinate(t[1], x) && coordinate(t[2], y)) {
      cmd.kind = Kind::TapAt;
      cmd.x = x;
      cmd.y = y;
      return true;
    }
    cmd.kind = Kind::TapControl;
    return nameFrom(1, t.size());
  }
  if (word == "press") {
    cmd.kind = Kind::Press;
    return nameFrom(1, t.size());
  }
  if (word == "drag") {
    cmd.kind = Kind::Drag;
    return nameThenPoint("an object name");
  }
  if (word == "touch") {
    cmd.kind = Kind::Touch;
    if (n != 4) {
      error = "touch: expected begin|move|end|cancel ID X Y";
      return false;
    }
    const std::string& p = t[1].text;
    if (p == "begin") cmd.phase = ScriptCommand::Phase::Begin;
    else if (p == "move") cmd.phase = ScriptCommand::Phase::Move;
    else if (p == "end") cmd.phase = ScriptCommand::Phase::End;
    else if (p == "cancel") cmd.phase = ScriptCommand::Phase::Cancel;
    else {
      error = "touch: \"" + p + "\" is not begin, move, end or cancel";
      return false;
    }
    if (!whole(t[2], cmd.count) || cmd.count < 0 || cmd.count > kMaxTouchId) {
      error = "touch: the touch id must be a whole number (0 to " + std::to_string(kMaxTouchId) + ")";
      return false;
    }
    return point(3);
  }
  if (word == "key") {
    cmd.kind = Kind::Key;
    if (n != 1) {
      error = "key: expected one key name or a combination (such as Space, A or Ctrl+Z)";
      return false;
    }
    cmd.name = t[1].text;
    return true;
  }
  if (word == "screenshot") {
    cmd.kind = Kind::Screenshot;
    if (!nameFrom(1, t.size())) return false;
    if (cmd.name.size() <= 4 || cmd.name.compare(cmd.name.size() - 4, 4, ".png") != 0) {
      error = "screenshot: expected a .png file name";
      return false;
    }
    return true;
  }
  if (word == "dump") {
    cmd.kind = Kind::Dump;
    return nameFrom(1, t.size());
  }
  if (word == "load") {
    cmd.kind = Kind::Load;
    if (n != 1 || !whole(t[1], cmd.count) || cmd.count < 0) {
      error = "load: expected a scene index (0 or more)";
      return false;
    }
    return true;
  }
  if (word == "set") {
    cmd.kind = Kind::Set;
    if (n < 3) {
      error = "set: expected OBJECT COMPONENT.FIELD VALUE (an object name with blanks goes in double quotes)";
      return false;
    }
    cmd.name = t[1].text;
    cmd.field = t[2].text;
    const std::size_t dot = cmd.field.find('.');
    if (t[2].quoted || dot == 0 || dot == std::string::npos || dot + 1 == cmd.field.size()) {
      error = "set: \"" + cmd.field + "\" is not COMPONENT.FIELD (an object name with blanks goes in double quotes)";
      return false;
    }
    // The value is the rest of the line as written, so JSON lists and quoted strings keep
    // their quotes and commas.
    cmd.value = std::string(line.substr(t[3].begin, t.back().end - t[3].begin));
    return true;
  }
  if (word == "spawn") {
    cmd.kind = Kind::Spawn;
    std::size_t as = t.size();
    float x = 0, y = 0;
    for (std::size_t i = 4; i < t.size() && as == t.size(); ++i)
      if (!t[i].quoted && t[i].text == "as" && coordinate(t[i - 2], x) && coordinate(t[i - 1], y)) as = i;
    if (as != t.size()) {
      cmd.value = joinName(t, as + 1, t.size());
      if (cmd.value.empty()) {
        error = "spawn: expected a name after \"as\"";
        return false;
      }
    }
    if (as < 4 || !coordinate(t[as - 2], cmd.x) || !coordinate(t[as - 1], cmd.y)) {
      error = "spawn: expected a template name and pixel coordinates X Y, then optionally as NAME";
      return false;
    }
    return nameFrom(1, as - 2);
  }
  if (word == "wheel") {
    cmd.kind = Kind::Wheel;
    if (n != 1 || !number(t[1], cmd.x) || std::fabs(cmd.x) > kMaxWheelSteps) {
      error = "wheel: expected a number of steps within " + std::to_string(int(kMaxWheelSteps)) +
              " of 0 (negative turns towards the player)";
      return false;
    }
    return true;
  }
  if (word == "connect" || word == "wire" || word == "switch" || word == "disconnect") {
    // The build commands check their own words when they run, against the scene.
    cmd.kind = Kind::Build;
    cmd.name = word;
    for (std::size_t i = 1; i < t.size(); ++i) cmd.args.push_back(t[i].text);
    if (cmd.args.empty()) {
      error = word + ": expected what to " + word;
      return false;
    }
    return true;
  }
  if (word == "place") {
    cmd.kind = Kind::Place;
    return nameThenPoint("a control name");
  }
  if (word == "follow") {
    cmd.kind = Kind::Follow;
    return nameFrom(1, t.size());
  }
  if (word == "keepdead") {
    cmd.kind = Kind::KeepDead;
    if (n != 1 || (t[1].text != "on" && t[1].text != "off")) {
      error = "keepdead: expected on or off";
      return false;
    }
    cmd.count = t[1].text == "on" ? 1 : 0;
    return true;
  }
  if (word == "export") {
    cmd.kind = Kind::Export;
    if (!nameFrom(1, t.size())) return false;
    const std::string ext = ".stickbox";
    if (cmd.name.size() <= ext.size() || cmd.name.compare(cmd.name.size() - ext.size(), ext.size(), ext) != 0) {
      error = "export: expected a .stickbox file name";
      return false;
    }
    return true;
  }
  if (word == "drop") {
    cmd.kind = Kind::Drop;
    return nameFrom(1, t.size());
  }
  error = "unknown command \"" + word + "\"";
  return false;
}

}  // namespace

bool Script::parse(std::string_view text, std::vector<ScriptCommand>& out, std::string& error) {
  out.clear();
  int lineNo = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++lineNo;
    std::vector<Token> tokens;
    std::string why;
    ScriptCommand cmd;
    // Blank and comment lines are counted too, so the number matches what a text editor shows.
    cmd.line = lineNo;
    // parseLine reads the first token unasked, so a line with no tokens must not reach it.
    if (!tokenize(line, tokens, why) || (!tokens.empty() && !parseLine(line, tokens, cmd, why))) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      out.clear();
      return false;
    }
    if (!tokens.empty()) out.push_back(std::move(cmd));
    if (end == text.size()) break;
    start = end + 1;
  }
  return true;
}

bool Script::load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
  out.clear();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not a script file";
    return false;
  }
  // At most one byte past the bound is read, so a huge file never fills memory; a FIFO or a
  // device is refused before anything is read from it.
  const sb::FileHandle file = sb::openFileForReading(path, error);
  if (!file) return false;
  std::string text;
  if (!sb::readAllBounded(file, path, kMaxScriptBytes, text, error)) {
    if (error.find("allowed") != std::string::npos)
      error = path + ": larger than the " + std::to_string(kMaxScriptBytes) + " bytes a script may hold";
    return false;
  }
  // A script is text: a NUL or another control character (tabs, line ends aside) means a
  // picture, a program or a damaged file was given by mistake.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7f) {
      error = path + ": not a text file (byte " + std::to_string(c) + " at offset " + std::to_string(i) + ")";
      return false;
    }
  }
  if (!parse(text, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace app
