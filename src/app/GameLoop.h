#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/Script.h"

namespace sb {
class AudioSystem;
class SceneManager;
}  // namespace sb

namespace app {

/// Owns the program's services for one run (sound, scenes) and runs frames: at real frame
/// times in the window, or at a fixed 1/60 s for a number of frames headless.
class GameLoop {
 public:
  struct Setup {
    std::string contentDir;
    bool headless = false;
    std::chrono::steady_clock::time_point started;
    std::vector<ScriptCommand> script;
  };
  /// The fixed frame time of headless runs.
  static constexpr float kHeadlessFrame = 1.0f / 60.0f;

  explicit GameLoop(Setup setup);
  ~GameLoop();
  GameLoop(const GameLoop&) = delete;
  GameLoop& operator=(const GameLoop&) = delete;

  /// Opens sound, reads the content folder and builds the first scene; false when there is no
  /// scene to run (the reason is logged).
  bool open();
  /// Runs until the window closes; returns the exit code.
  int runWindow();
  /// Runs `frames` frames, then writes the screenshot and the dump when asked; returns the exit
  /// code (1 when a script command, the screenshot or the dump failed).
  int runHeadless(int frames, const std::string& screenshot, const std::string& dump);

 private:
  void frame(float seconds);
  void reportFirstFrame();
  void printRestingBodies() const;

  Setup setup_;
  std::unique_ptr<sb::AudioSystem> audio_;
  std::unique_ptr<sb::SceneManager> scenes_;
  bool firstFrameReported_ = false;
};

}  // namespace app
