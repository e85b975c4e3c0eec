#pragma once
#include <chrono>

#include "app/CommandLine.h"

namespace app {

/// The program as the command line asks for it: the window, a headless run or a content check.
class App {
 public:
  /// `started` is when the program began, for the first-frame time.
  explicit App(std::chrono::steady_clock::time_point started) : started_(started) {}
  /// A headless run that went well otherwise but logged a content error exits with this.
  static constexpr int kContentErrorExit = 3;
  /// Runs and returns the exit code (0 fine, 1 failure, 2 bad command line or input files,
  /// kContentErrorExit content errors in a headless run).
  int run(const Options& options);

 private:
  std::chrono::steady_clock::time_point started_;
};

}  // namespace app
