#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdFakes.h"
#include "platform/render/Window.h"
#include "platform/services/PlatformIdentity.h"

namespace app {

/// What the program was asked to do.
struct Options {
  enum class Mode { Window, Headless, CheckContent, Help, Version };
  Mode mode = Mode::Window;
  int frames = 0;                      // headless: how many frames to run
  std::optional<std::uint64_t> seed;   // the one random source's seed
  std::string script;                  // script file (a window plays it too, a command per frame)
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
  std::string openFile;                // a scene file to open in the sandbox (--open FILE, or FILE alone)
  // Pictures rasterised when the game was built (nullopt: the installation's, beside the
  // program; empty: none, every picture is rasterised as on a machine without them).
  std::optional<std::string> installedPictures;
  // Window only: which renderer draws it, the window's size in points, and the overlay's
  // figures printed once a second (what a benchmark reads).
  sb::RendererChoice renderer = sb::RendererChoice::Auto;
  int windowWidth = 0, windowHeight = 0;  // 0: the default size
  bool fpsLog = false;
};

/// The command line: `stickbox [--headless --frames N [--seed S] [--script FILE] [--out DIR]
/// [--screenshot F.png] [--dump F.json] [--events F.jsonl] [--platform android|iphone|other
/// [--ads fill|fail|slow[,fill|fail|slow]]] [--feed-base URL] [--draw-every-frame]]
/// [--check-content] [--data-dir DIR] [--content DIR] [--packs DIR] [--no-installed-pictures]
/// [--no-physics-thread] [--script FILE] [--renderer auto|accelerated|software] [--window WxH]
/// [--fps-log] [--open FILE | FILE]`, or `stickbox --help` or `stickbox --version`.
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
