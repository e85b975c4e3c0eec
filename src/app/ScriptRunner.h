#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptTarget.h"

namespace app {

/// Plays a parsed script against a target, one frame at a time. Commands take effect between
/// frames: beforeFrame() runs every command up to the next one that needs frames to pass
/// (wait, and the frame inside a tap, key or drag step). Named things are looked up when their
/// command comes. A name that is not there is an error with its line number; the runner then
/// stops and failed() is true.
class ScriptRunner {
 public:
  ScriptRunner(std::vector<ScriptCommand> commands, ScriptTarget& target);

  /// Runs what is due before the next frame.
  void beforeFrame();
  /// True when the frame about to run is the last one before a screenshot: call it after
  /// beforeFrame(), so a runner that draws only when asked draws that frame.
  bool pictureDue() const;
  /// True when every command has been played.
  bool finished() const { return next_ >= commands_.size() && steps_.empty() && framesLeft_ == 0; }
  /// True once a command could not be carried out (the message went to the log).
  bool failed() const { return failed_; }
  /// Messages of failed commands ("line N: ...").
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  // A command becomes steps; a step either acts at once or lets frames pass.
  struct Step {
    std::function<bool()> act;  // false: the command failed (already reported)
    int frames = 0;             // frames to let pass after acting
    bool picture = false;       // saves the last drawn frame
  };
  void expand(const ScriptCommand& c);
  void fail(const ScriptCommand& c, const std::string& why);

  std::vector<ScriptCommand> commands_;
  ScriptTarget& target_;
  std::size_t next_ = 0;
  std::deque<Step> steps_;
  int framesLeft_ = 0;
  bool failed_ = false;
  std::vector<std::string> errors_;
};

}  // namespace app
