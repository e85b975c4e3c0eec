#pragma once
#include <cstdint>

namespace sb {

/// The scene's clock. Game code reads deltaTime() and may change the time scale and the fixed
/// step while running (slow motion sets 0.25 and 0.005 s, then 1 and 0.02 s).
class Time {
 public:
  /// Longest real frame the game will simulate; a hitch longer than this is cut short.
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;
  /// The physics step at normal speed; slow motion scales it with the time scale.
  static constexpr float kDefaultFixedDeltaTime = 0.02f;

  /// Game seconds this frame took, or the fixed step while inside fixedUpdate.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
  /// Real seconds this frame took (capped), unaffected by the time scale.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Game seconds since the scene started.
  double time() const { return time_; }
  /// The game's own time scale (slow motion sets and restores it); the player's choice below
  /// multiplies it without ever being written here.
  float timeScale() const { return timeScale_; }
  /// Sets how fast game time runs against real time (0 pauses).
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  /// The player's own speed on top of the game's (0.25 slow, 1 normal, 2 fast).
  float playerScale() const { return playerScale_; }
  void setPlayerScale(float s) { playerScale_ = s <= 0 ? 1 : s; }
  /// A paused scene runs its frames (input, UI, drawing) with no game time passing: no
  /// physics, timers, sequences or delayed removals.
  bool paused() const { return paused_; }
  void setPaused(bool p) {
    paused_ = p;
    if (!p) stepRequested_ = false;
  }
  /// While paused, the next frame runs exactly one physics step and that step's game time.
  void requestStep() {
    if (paused_) stepRequested_ = true;
  }
  bool stepRequested() const { return stepRequested_; }
  /// How fast game time runs against real time this frame: the game's scale times the player's,
  /// 0 while paused.
  float effectiveScale() const { return paused_ ? 0 : timeScale_ * playerScale_; }

  /// The physics step in game seconds. The player's slow speed shortens it as well, so slowed
  /// bodies still move every frame instead of every few; fast keeps it, and so the physics.
  float fixedDeltaTime() const { return playerScale_ < 1 ? fixedDeltaTime_ * playerScale_ : fixedDeltaTime_; }
  /// Sets the physics step in game seconds; a tiny or negative value is raised to a floor.
  void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt < 1e-4f ? 1e-4f : dt; }
  /// At most this many physics steps run in one frame (0: no limit); a frame that would need
  /// more drops the rest of its time, so a scene too heavy to keep up slows down instead of
  /// asking ever more steps of ever slower frames.
  int maxStepsPerFrame() const { return maxStepsPerFrame_; }
  void setMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps < 0 ? 0 : steps; }
  /// Physics steps the last frame ran.
  int stepsLastFrame() const { return stepsLastFrame_; }
  /// Frames run since the scene started.
  std::uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class Scene;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double fixedAccumulator_ = 0;
  float timeScale_ = 1;
  float playerScale_ = 1;
  bool paused_ = false;
  bool stepRequested_ = false;
  float fixedDeltaTime_ = kDefaultFixedDeltaTime;
  std::uint64_t frameCount_ = 0;
  int maxStepsPerFrame_ = 0;
  int stepsLastFrame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace sb
