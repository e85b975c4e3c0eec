#pragma once
#include "app/ScriptTarget.h"

namespace sb {
class Input;
class SceneManager;
}  // namespace sb

namespace app {

/// The real script target: feeds the program's Input, finds controls in the active scene's
/// UI layout and world objects through its main camera, saves screenshots through the window
/// and changes scenes through the scene manager.
class RunnerTarget : public ScriptTarget {
 public:
  RunnerTarget(sb::Input& input, sb::SceneManager& scenes) : input_(input), scenes_(scenes) {}

  void pointerDown(sb::Vec2 screen) override;
  void pointerMove(sb::Vec2 screen) override;
  void pointerUp(sb::Vec2 screen) override;
  void touch(ScriptCommand::Phase phase, int id, sb::Vec2 screen) override;
  bool key(const std::string& name, bool down) override;
  std::optional<sb::Vec2> controlCenter(const std::string& name) override;
  std::optional<sb::Vec2> objectOnScreen(const std::string& name) override;
  bool screenshot(const std::string& file) override;
  bool loadScene(int index) override;

 private:
  sb::Input& input_;
  sb::SceneManager& scenes_;
};

}  // namespace app
