#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdFakes.h"
#include "platform/services/PlatformIdentity.h"

namespace app {

/// What the program was asked to do.
struct Options {
  enum class Mode { Window, Headless, CheckContent, Help, Version };
  Mode mode = Mode::Window;
  int frames = 0;                      // headless: how many frames to run
  std::optional<std::uint64_t> seed;   // the one random source's seed
  std::string script;                  // headless: script file
  std::string screenshot;              // headless: PNG written after the last frame
  std::string dump;                    // headless: state dump written after the last frame
  std::string outDir;                  // headless: where the script's screenshots and dumps go
  bool drawEveryFrame = false;         // headless: draw every frame, not only those saved
  bool physicsBesideDrawing = true;    // a frame's physics steps on a worker while the last frame is painted
  std::string events;                  // headless: JSON-lines log of what happened
  std::optional<sb::PlatformKind> platform;  // headless: the system the game believes it runs on
  std::optional<sb::AdFakeMode> ads;   // headless, with platform: how the stand-in ad SDKs answer loads
  std::string feedBase;                // headless: where both promotion feeds are fetched from
  std::string dataDir;                 // where the settings file lives (empty: the user's folder)
  std::string contentDir;              // content folder (empty: the built-in one)
  std::string packsDir;                // item packs folder (empty: the installed one and the data folder's)
};

/// The command line: `stickbox [--headless --frames N [--seed S] [--script FILE] [--out DIR]
/// [--screenshot F.png] [--dump F.json] [--events F.jsonl] [--platform android|iphone|other
/// [--ads fill|fail|slow[,fill|fail|slow]]] [--feed-base URL] [--draw-every-frame]]
/// [--check-content] [--data-dir DIR] [--no-physics-thread]
/// [--content DIR] [--packs DIR]`, or `stickbox --help` or `stickbox --version`.
class CommandLine {
 public:
  /// Parses the arguments after the program name; false with a message naming the bad value.
  static bool parse(const std::vector<std::string>& args, Options& out, std::string& error);
  /// The usage text printed with --help and after a bad command line.
  static std::string usage();
  /// The line printed with --version: "stickbox 1.2.3".
  static std::string version();
};

}  // namespace app
