#pragma once
#include <string>
#include <utility>

#include "app/ScriptTarget.h"

namespace sb {
class Input;
class SceneManager;
}  // namespace sb

namespace app {

/// The real script target: feeds the program's Input, finds controls in the active scene's
/// UI layout and world objects through its main camera, saves screenshots through the window,
/// writes the active scene's dump and changes scenes through the scene manager; sets fields
/// through the content loader and spawns as the inventory does. Screenshot and
/// dump file names are taken in `outDir` (empty: the working folder); absolute ones stay as
/// they are.
class RunnerTarget : public ScriptTarget {
 public:
  RunnerTarget(sb::Input& input, sb::SceneManager& scenes, std::string outDir = {})
      : input_(input), scenes_(scenes), outDir_(std::move(outDir)) {}

  void pointerDown(sb::Vec2 screen) override;
  void pointerMove(sb::Vec2 screen) override;
  void pointerUp(sb::Vec2 screen) override;
  void touch(ScriptCommand::Phase phase, int id, sb::Vec2 screen) override;
  bool key(const std::string& name, bool down) override;
  std::optional<sb::Vec2> controlCenter(const std::string& name) override;
  std::optional<sb::Vec2> objectOnScreen(const std::string& name) override;
  bool screenshot(const std::string& file) override;
  bool dump(const std::string& file) override;
  bool loadScene(int index) override;
  void wheel(float steps) override;
  bool setField(const std::string& object, const std::string& field, const std::string& value,
                std::string& error) override;
  bool spawn(const std::string& templateName, sb::Vec2 screen, const std::string& name, std::string& error) override;
  bool build(const std::string& command, const std::vector<std::string>& args, std::string& error) override;
  bool follow(const std::string& name, std::string& error) override;
  bool keepDead(bool on, std::string& error) override;
  bool exportScene(const std::string& file, std::string& error) override;
  void dropFile(const std::string& path) override;

  /// Where a script's output file of this name goes.
  std::string outputPath(const std::string& file) const;

 private:
  sb::Input& input_;
  sb::SceneManager& scenes_;
  std::string outDir_;
};

}  // namespace app
