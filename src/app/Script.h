#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// One line of a runner script.
struct ScriptCommand {
  enum class Kind {
    Wait,        // wait N: run N frames
    Down,        // down X Y: primary pointer down at a screen pixel
    Move,        // move X Y
    Up,          // up X Y
    TapAt,       // tap X Y: down, one frame, up
    TapControl,  // tap NAME: a tap at the centre of a named on-screen control
    Press,       // press NAME: pointer down on a named world object, then one frame
    Drag,        // drag NAME X Y [FRAMES]: press, move to X Y in steps, release
    Touch,       // touch begin|move|end|cancel ID X Y
    Key,         // key NAME: a key pressed for one frame
    Screenshot,  // screenshot F.png: save the last drawn frame
    Dump,        // dump F.json: write the active scene's state dump
    Load,        // load INDEX: change scene at the end of the next frame
    Set,         // set OBJECT COMPONENT.FIELD VALUE: a reflected field, as content sets it
    Spawn,       // spawn TEMPLATE X Y [as NAME]: a copy placed and activated as the game spawns items
    Wheel,       // wheel N: mouse wheel steps (positive away from the player)
    Build,       // connect ... | wire ... | switch ... | disconnect ...: a build command (name), its words in args
    Place,       // place CONTROL X Y [FRAMES]: a drag from an inventory slot (any control) to X Y, let go there
    Follow,      // follow NAME: the camera follows the item the named object belongs to, as the item menu's Follow
    KeepDead,    // keepdead on|off: the player's "keep the dead" setting
    Export,      // export F.stickbox: the scene as a scene file, as the saves panel exports it
    Drop,        // drop FILE: a file dropped on the window (a scene file opens in the sandbox)
  };
  enum class Phase { Begin, Move, End, Cancel };

  Kind kind = Kind::Wait;
  int line = 0;           // 1-based line in the script
  float x = 0, y = 0;     // screen pixels
  int count = 0;          // frames (wait, drag), touch id, scene index
  Phase phase = Phase::Begin;
  std::string name;       // control, object, template or key name, or file (drop: a path as given)
  std::string field;      // set: COMPONENT.FIELD
  std::string value;      // set: the value as written (JSON, or a bare word); spawn: the copy's name
  std::vector<std::string> args;  // build: the words after the command's name
};

/// What a script may ask for. A drag builds one step per frame before it starts, so its frames
/// are bounded far below a wait's, which costs nothing up front.
inline constexpr int kMaxWaitFrames = 10'000'000;  // as many as --frames allows
inline constexpr int kMaxDragFrames = 100'000;     // about half an hour of play at 60 frames a second
inline constexpr float kMaxScreenCoordinate = 1'000'000;  // pixels either way of the screen's origin
inline constexpr float kMaxWheelSteps = 1'000;
inline constexpr int kMaxTouchId = 1'000'000;
inline constexpr std::size_t kMaxScriptBytes = 4u << 20;

/// Parses runner scripts: one command per line, blank lines and '#' comments skipped. Names
/// run to the end of the line, or may be written in double quotes ("Spawn Button").
class Script {
 public:
  /// Parses a whole script; false with "line N: ..." in `error` at the first bad line.
  static bool parse(std::string_view text, std::vector<ScriptCommand>& out, std::string& error);
  /// Reads and parses a script file; the error also names the file. A folder, a file over
  /// kMaxScriptBytes or one that is not text (a NUL byte, a control character) is refused.
  static bool load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);
};

}  // namespace app
