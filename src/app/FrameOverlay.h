#pragma once
#include <string>

namespace sb {
class Input;
class Scene;
}  // namespace sb

namespace app {

/// The frame-time overlay, switched on and off with F3: frames per second, milliseconds per
/// frame, physics milliseconds per step and steps in the frame, bodies, awake bodies and
/// contacts, drawn by the scene's renderer at the top centre.
class FrameOverlay {
 public:
  /// After each frame: F3 switches the overlay; the frame's figures are taken in and the text
  /// for the next frame is handed to the scene's renderer.
  void afterFrame(sb::Scene& scene, const sb::Input& input, float frameSeconds, double workMs);
  bool shown() const { return shown_; }
  /// The figures it shows (smoothed), shown or not.
  double fps() const { return smoothedSeconds_ > 1e-6 ? 1.0 / smoothedSeconds_ : 0.0; }
  double workMs() const { return smoothedWorkMs_; }
  /// The overlay's current text (empty while it is hidden).
  const std::string& text() const { return text_; }

 private:
  bool shown_ = false;
  double smoothedSeconds_ = 0;  // frame interval, smoothed so the numbers can be read
  double smoothedWorkMs_ = 0;
  std::string text_;
};

}  // namespace app
