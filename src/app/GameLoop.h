#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameOverlay.h"
#include "app/Script.h"
#include "game/GameScene.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"

namespace sb {
class AudioSystem;
class DrawLayers;
class SceneManager;
class Scene;
class SpriteLibrary;
class Time;
}  // namespace sb

namespace app {

/// Owns the program's services for one run (window, sprites, input, sound, scenes) and runs
/// frames: at real frame times in the window, or at a fixed 1/60 s for a number of frames
/// headless. Each new scene gets its systems here before its content is built. Headless runs
/// draw only the frames whose picture is saved (and the first, for the start-up time) unless
/// every frame is asked for.
class GameLoop {
 public:
  struct Setup {
    std::string contentDir;
    std::vector<std::string> packFolders;  // folders of item packs, checked at start
    bool headless = false;
    std::chrono::steady_clock::time_point started;
    std::vector<ScriptCommand> script;
    std::string outDir;           // headless: where script screenshots and dumps go
    bool drawEveryFrame = false;  // headless: draw frames nobody saves, as a window would
    /// A frame's first physics step runs on a worker while the main thread paints the frame
    /// before (the same steps, events and pictures; each picture shown a step later).
    bool physicsBesideDrawing = true;
    std::string pictureCache;     // where big rasterised sprites are kept between runs (empty: nowhere)
    std::string openFile;         // a scene file to open: the game starts in the sandbox with it
    std::string installedPictures;  // big sprites rasterised when the game was built, read only (empty: none)
    sb::RendererChoice renderer = sb::RendererChoice::Auto;  // window only
    int windowWidth = 0, windowHeight = 0;                   // window only; 0: the default size
    bool fpsLog = false;  // window only: the overlay's figures printed once a second
  };
  /// The fixed frame time of headless runs.
  static constexpr float kHeadlessFrame = 1.0f / 60.0f;
  /// Physics steps one frame may run; a slower frame drops the rest of its time.
  static constexpr int kMaxStepsPerFrame = 3;

  explicit GameLoop(Setup setup);
  ~GameLoop();
  GameLoop(const GameLoop&) = delete;
  GameLoop& operator=(const GameLoop&) = delete;

  /// Opens the window (or the headless picture), sound and sprites, reads the content folder
  /// and builds the first scene; false when there is no scene to run (the reason is logged) or
  /// the program was asked to quit on the way (sb::quitRequested).
  bool open();
  /// Runs the window's frames until it closes or a quit is asked for, and returns the exit code;
  /// the loop owns the game meanwhile. In the browser the page runs the frames instead: this
  /// returns at once and the game lives on with the page.
  static int runWindow(std::unique_ptr<GameLoop> game);
  /// Runs `frames` frames, then writes the screenshot and the dump when asked; returns the exit
  /// code (1 when a script command, the screenshot or the dump failed; sb::quitExitCode() when
  /// asked to quit, which ends the run before its frames are done and writes neither).
  int runHeadless(int frames, const std::string& screenshot, const std::string& dump);
  /// The clock of the scene that runs now, or nullptr before the first one is built.
  const sb::Time* activeTime() const;
  /// The scene that runs now, or nullptr before the first one is built (for benchmarks).
  sb::Scene* activeScene() const;
  /// One frame of `seconds`: the scene, the sound, the overlay (what the window's loop and
  /// the headless runner run each frame).
  void frame(float seconds);

 private:
  void setUpScene(sb::Scene& scene);
  /// The scene to start in: the menu, or the sandbox when a scene file is to be opened.
  int firstScene();
  void requestDraw();
  void reportFirstFrame();
  /// One line of the overlay's figures and the renderer's name, for --fps-log.
  void logFigures();

  Setup setup_;
  sb::Input input_;
  game::GameServices services_;  // every scene's, so outliving them
  std::unique_ptr<sb::Window> window_;
  std::unique_ptr<sb::SpriteLibrary> sprites_;
  std::unique_ptr<sb::DrawLayers> layers_;
  std::unique_ptr<sb::AudioSystem> audio_;
  std::unique_ptr<sb::SceneManager> scenes_;
  FrameOverlay overlay_;
  bool firstFrameReported_ = false;
};

}  // namespace app
