// Runner scripts of any shape: every accepted script must stay within the runner's bounds.
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Script.h"

// Traps when an accepted script holds a command outside the limits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<app::ScriptCommand> commands;
  std::string error;
  // A refused script is a normal outcome, so only accepted ones are checked.
  if (!app::Script::parse(std::string_view(reinterpret_cast<const char*>(data), size), commands, error)) return 0;
  for (const app::ScriptCommand& c : commands) {
    // isfinite turns away NaN as well as both infinities.
    if (!(std::isfinite(c.x) && std::isfinite(c.y))) __builtin_trap();
    if (c.kind == app::ScriptCommand::Kind::Drag && (c.count < 1 || c.count > app::kMaxDragFrames)) __builtin_trap();
    // A wait may last 0 frames, while a drag needs at least 1.
    if (c.kind == app::ScriptCommand::Kind::Wait && (c.count < 0 || c.count > app::kMaxWaitFrames)) __builtin_trap();
  }
  return 0;
}
