// stickbox: a 2D physics sandbox. See README.md for the command line and the runner's scripts.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/core/QuitRequest.h"

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  // First of all, so a quit asked for at any point of the start is honoured.
  sb::installQuitHandlers();
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  std::string error;
  if (!app::CommandLine::parse(args, options, error)) {
    std::fprintf(stderr, "stickbox: %s\n%s", error.c_str(), app::CommandLine::usage().c_str());
    return 2;
  }
  return app::App(started).run(options);
}
