#pragma once

namespace sb {

class Input;

/// Turns SDL events into Input events. Only the program's main loop uses it; the header keeps
/// SDL out so that nothing else has to see it.
///
/// Mouse positions come in window coordinates and touches in fractions of the window; both are
/// scaled to the renderer's pixels, the unit every screen position in the game uses. Mouse
/// events that SDL makes up from touches are dropped: the touches themselves are fed.
class SdlInput {
 public:
  explicit SdlInput(Input& input) : input_(&input) {}

  /// The window's size in window coordinates and the renderer's output size in pixels.
  void setWindowSize(int windowW, int windowH, int pixelW, int pixelH);
  /// Feeds one event (a `const SDL_Event*`); true when it was an input event that was used.
  bool feed(const void* sdlEvent);

 private:
  Input* input_;
  float scaleX_ = 1, scaleY_ = 1;  // pixels per window coordinate
  float pixelW_ = 1280, pixelH_ = 720;
};

/// Opens (or closes) the system's text input: the screen keyboard on a phone.
void showScreenKeyboard(bool shown);

}  // namespace sb
