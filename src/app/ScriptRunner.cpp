#include "app/ScriptRunner.h"

#include "platform/core/Log.h"

namespace app {

using Kind = ScriptCommand::Kind;
using sb::Vec2;

// The target is kept by reference and queued steps call it later, so it must outlive the runner.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptTarget& target)
    : commands_(std::move(commands)), target_(target) {}

void ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
  const std::string message = "script line " + std::to_string(c.line) + ": " + why;
  sb::logError(message);
  errors_.push_back(message);
  failed_ = true;
}

void ScriptRunner::beforeFrame() {
  if (failed_) return;
  if (framesLeft_ > 0) {
    --framesLeft_;
    return;
  }
  for (;;) {
    // A set, spawn or load acts inside expand() and leaves no step behind, so this goes on until
    // there is a step to run or no command is left.
    while (steps_.empty() && next_ < commands_.size()) {
      expand(commands_[next_++]);
      if (failed_) return;
    }
    if (steps_.empty()) return;
    Step s = std::move(steps_.front());
    steps_.pop_front();
    if (s.act && !s.act()) {
      failed_ = true;
      steps_.clear();
      return;
    }
    if (s.frames > 0) {
      // A wait of 3 stores 2 here: frame one runs after this call, the next two calls count down
      // to 0, and the fourth goes on with the script.
      framesLeft_ = s.frames - 1;  // the frame about to run is the first of them
      return;
    }
  }
}

namespace {

// Whether a command lets at least one frame pass before the commands after it run.
bool takesFrames(const ScriptCommand& c) {
  switch (c.kind) {
    case Kind::Wait: return c.count > 0;
    case Kind::TapAt:
    case Kind::TapControl:
    case Kind::Press:
    case Kind::Drag:
    case Kind::Place:
    case Kind::Key: return true;
    default: return false;
  }
}

}  // namespace

bool ScriptRunner::pictureDue() const {
  if (failed_ || framesLeft_ > 0) return false;
  // Queued steps run before the commands from next_ on, so they are searched first. With a wait of
  // 3 and then a screenshot, framesLeft_ is 2, 1 and 0 after the three calls, and only the third
  // frame is due.
  for (const Step& s : steps_) {
    if (s.picture) return true;
    if (s.frames > 0) return false;
  }
  for (std::size_t i = next_; i < commands_.size(); ++i) {
    if (commands_[i].kind == Kind::Screenshot) return true;
    if (takesFrames(commands_[i])) return false;
  }
  return false;
}

void ScriptRunner::expand(const ScriptCommand& c) {
  ScriptTarget& t = target_;
  const Vec2 at{c.x, c.y};
  // Each press-and-release spans two frames, so the game sees the press and the release in
  // different frames, and the next command starts on a fresh frame.
  auto tapAt = [&](Vec2 p) {
    steps_.push_back({[&t, p] { t.pointerDown(p); return true; }, 1});
    steps_.push_back({[&t, p] { t.pointerUp(p); return true; }, 1});
  };
  // Down at `from`, to the command's point in c.count moves, a frame each, and up there.
  auto dragFrom = [&](Vec2 from) {
    steps_.push_back({[&t, from] { t.pointerDown(from); return true; }, 1});
    for (int i = 1; i <= c.count; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(c.count);
      const Vec2 q = from + (at - from) * k;
      steps_.push_back({[&t, q] { t.pointerMove(q); return true; }, 1});
    }
    steps_.push_back({[&t, at] { t.pointerUp(at); return true; }, 1});
  };
  switch (c.kind) {
    case Kind::Wait:
      steps_.push_back({nullptr, c.count});
      break;
    case Kind::Down:
      steps_.push_back({[&t, at] { t.pointerDown(at); return true; }, 0});
      break;
    case Kind::Move:
      steps_.push_back({[&t, at] { t.pointerMove(at); return true; }, 0});
      break;
    case Kind::Up:
      steps_.push_back({[&t, at] { t.pointerUp(at); return true; }, 0});
      break;
    case Kind::TapAt:
      tapAt(at);
      break;
    case Kind::TapControl: {
      auto centre = t.controlCenter(c.name);
      if (!centre) return fail(c, "no on-screen control named \"" + c.name + "\"");
      tapAt(*centre);
      break;
    }
    case Kind::Press: {
      auto p = t.objectOnScreen(c.name);
      if (!p) return fail(c, "no active object named \"" + c.name + "\"");
      const Vec2 pos = *p;
      // The press gets a frame of its own, so the game sees it on the object and a following
      // move drags what was pressed.
      steps_.push_back({[&t, pos] { t.pointerDown(pos); return true; }, 1});
      break;
    }
    case Kind::Drag: {
      auto p = t.objectOnScreen(c.name);
      if (!p) return fail(c, "no active object named \"" + c.name + "\"");
      dragFrom(*p);
      break;
    }
    case Kind::Touch: {
      const auto phase = c.phase;
      const int id = c.count;
      steps_.push_back({[&t, phase, id, at] { t.touch(phase, id, at); return true; }, 0});
      break;
    }
    case Kind::Key: {
      // "Ctrl+Shift+Z": held down in the order written within one frame, let go in reverse.
      std::vector<std::string> keys;
      for (std::size_t from = 0;;) {
        const std::size_t plus = c.name.find('+', from);
        keys.push_back(c.name.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
        if (plus == std::string::npos) break;
        from = plus + 1;
      }
      for (const std::string& k : keys)
        if (!t.key(k, true)) return fail(c, "no key named \"" + k + "\"");
      steps_.push_back({nullptr, 1});
      steps_.push_back({[&t, keys] {
                          bool ok = true;
                          for (auto k = keys.rbegin(); k != keys.rend(); ++k) ok = t.key(*k, false) && ok;
                          return ok;
                        },
                        1});
      break;
    }
    case Kind::Screenshot:
    case Kind::Dump: {
      const bool shot = c.kind == Kind::Screenshot;
      const std::string file = c.name;
      const int line = c.line;
      steps_.push_back({[this, &t, shot, file, line] {
                          if (shot ? t.screenshot(file) : t.dump(file)) return true;
                          errors_.push_back("script line " + std::to_string(line) + (shot ? ": screenshot " : ": dump ") +
                                            file + " failed");
                          sb::logError(errors_.back());
                          return false;
                        },
                        0, shot});
      break;
    }
    case Kind::Wheel: {
      const float steps = c.x;
      steps_.push_back({[&t, steps] { t.wheel(steps); return true; }, 0});
      break;
    }
    case Kind::Set: {
      std::string why;
      if (!t.setField(c.name, c.field, c.value, why)) return fail(c, "set " + c.name + " " + c.field + ": " + why);
      break;
    }
    case Kind::Spawn: {
      std::string why;
      if (!t.spawn(c.name, at, c.value, why)) return fail(c, "spawn " + c.name + ": " + why);
      break;
    }
    case Kind::Build: {
      std::string why;
      if (!t.build(c.name, c.args, why)) return fail(c, why);
      break;
    }
    case Kind::Load:
      if (!t.loadScene(c.count)) return fail(c, "scene " + std::to_string(c.count) + " is not in the scene list");
      break;
    case Kind::Place: {
      // Found when the command comes up, as a tap's control is: the slot as it is laid out now.
      auto centre = t.controlCenter(c.name);
      if (!centre) return fail(c, "no on-screen control named \"" + c.name + "\"");
      const Vec2 from = *centre;
      steps_.push_back({[&t, from] { t.pointerMove(from); return true; }, 1});
      dragFrom(from);
      break;
    }
    case Kind::Follow:
    case Kind::KeepDead:
    case Kind::Export: {
      const ScriptCommand cmd = c;
      steps_.push_back({[this, &t, cmd] {
                          std::string why;
                          const bool ok = cmd.kind == Kind::Follow   ? t.follow(cmd.name, why)
                                          : cmd.kind == Kind::Export ? t.exportScene(cmd.name, why)
                                                                     : t.keepDead(cmd.count != 0, why);
                          if (ok) return true;
                          errors_.push_back("script line " + std::to_string(cmd.line) + ": " + why);
                          sb::logError(errors_.back());
                          return false;
                        },
                        0});
      break;
    }
    case Kind::Drop: {
      const std::string path = c.name;
      steps_.push_back({[&t, path] { t.dropFile(path); return true; }, 0});
      break;
    }
  }
}

}  // namespace app
