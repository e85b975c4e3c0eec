#pragma once

namespace sb {
class SdlInput;
class Window;
}  // namespace sb

namespace app {

/// Takes the window's events each frame: input goes to the SDL input adapter (scaled for the
/// window's current size), closing the window ends the game, and F11 switches fullscreen.
class EventPump {
 public:
  EventPump(sb::Window& window, sb::SdlInput& input) : window_(window), input_(input) {}
  /// Handles every waiting event; false once the player has closed the window.
  bool pump();
  /// False when SDL's video runs without a screen (the dummy or offscreen driver): a window
  /// there is never seen and can never be closed.
  static bool hasDisplay();
  /// Whether the window's close is waiting among its events (the others stay queued).
  static bool quitWaiting();

 private:
  void updateSize();

  sb::Window& window_;
  sb::SdlInput& input_;
  bool sized_ = false;
};

}  // namespace app
