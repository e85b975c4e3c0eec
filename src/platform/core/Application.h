#pragma once

namespace sb {

/// Program-wide settings that game code may change while running.
class Application {
 public:
  /// Frames per second the main loop aims for; 0 or less means as fast as the display allows.
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
};

}  // namespace sb
