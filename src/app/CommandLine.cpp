#include "app/CommandLine.h"

#include <charconv>
#include <limits>

#include "platform/services/LinkAddress.h"

// The project's version, given by the build.
#ifndef STICKBOX_VERSION
#define STICKBOX_VERSION "unknown"
#endif

namespace app {

namespace {

// Whole decimal numbers only: "12", not "12x", "-3", "0x10" or "1e3".
template <class T>
bool parseWhole(const std::string& text, T& out) {
  // from_chars reads a leading minus for signed types, so without this test "-3" would parse as an
  // int.
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character that does not fit: "12x" yields 12 with ptr at the x,
  // so ptr must have reached the end. A number too large for T comes back as an error in ec.
  return ec == std::errc() && ptr == end;
}

bool adFill(const std::string& word, sb::AdFill& out) {
  if (word == "fill") out = sb::AdFill::Fill;
  else if (word == "fail") out = sb::AdFill::Fail;
  else if (word == "slow") out = sb::AdFill::Slow;
  else return false;
  return true;
}

// "MODE" for both SDKs, or "FIRST,SECOND".
bool adMode(const std::string& text, sb::AdFakeMode& out) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) {
    if (!adFill(text, out.first)) return false;
    out.second = out.first;
    return true;
  }
  return adFill(text.substr(0, comma), out.first) && adFill(text.substr(comma + 1), out.second);
}

// Something must stand before the tail, so ".png" alone is refused while "a.png" passes. The
// comparison is case-sensitive.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string CommandLine::usage() {
  return "usage: stickbox [options]\n"
         "  (no options)            open the window and play the first scene\n"
         "  --headless --frames N   run N frames without a screen at 1/60 s each\n"
         "    --seed S              seed the random source (default 0 in headless runs)\n"
         "    --script FILE         drive the pointer, touches and keys from a script\n"
         "    --out DIR             put the script's screenshots and dumps in DIR\n"
         "    --screenshot F.png    save the last frame as a PNG picture\n"
         "    --dump F.json         write every object's state after the last frame\n"
         "    --events FILE         log what happens (spawns, hits, deaths, blasts, sounds, ...) as JSON lines\n"
         "    --platform NAME       play android, iphone or other, with stand-in ad SDKs\n"
         "    --ads MODE            how the stand-in SDKs answer loads: fill (at once), fail or slow;\n"
         "                          FIRST,SECOND for each SDK apart (needs --platform)\n"
         "    --feed-base URL       fetch both promotion feeds from URL (http or https)\n"
         "    --draw-every-frame    draw every frame, not only the frames saved as pictures\n"
         "  --renderer NAME         draw the window with auto (the faster here, the default),\n"
         "                          accelerated (the graphics card's) or software\n"
         "  --window WxH            open the window W x H points large (default 1280x720)\n"
         "  --fps-log               print the frame-time overlay's figures once a second\n"
         "  --script FILE           (without --headless) play the script in the window\n"
         "  --check-content         load every template and scene, print each error, exit\n"
         "  --no-physics-thread     step physics after drawing on the one thread, not beside it\n"
         "  --data-dir DIR          keep the settings file in DIR\n"
         "  --content DIR           read content from DIR instead of the installed folder\n"
         "  --packs DIR             read item packs from DIR instead of the installed and data folders\n"
         "  --open FILE, or FILE    start in the sandbox with the scene in FILE (an exported .stickbox)\n"
         "  --no-installed-pictures rasterise every sprite, not reading those made when the game was built\n"
         "  --help                  print this text\n"
         "  --version               print the version\n";
}

std::string CommandLine::version() { return std::string("stickbox ") + STICKBOX_VERSION; }

bool CommandLine::parse(const std::vector<std::string>& args, Options& out, std::string& error) {
  out = Options{};
  bool headless = false, check = false, help = false, version = false, framesGiven = false;
  std::vector<std::string> headlessOnly, windowOnly;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      headless = true;
    } else if (a == "--check-content") {
      check = true;
    } else if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      constexpr int kMaxFrames = 10'000'000;
      if (!parseWhole(v, out.frames) || out.frames < 1 || out.frames > kMaxFrames) {
        error = "--frames: \"" + v + "\" is not a whole number from 1 to " + std::to_string(kMaxFrames);
        return false;
      }
      framesGiven = true;
      headlessOnly.push_back(a);
    } else if (a == "--seed") {
      if (!value(v)) return false;
      std::uint64_t s = 0;
      if (!parseWhole(v, s)) {
        error = "--seed: \"" + v + "\" is not a whole number from 0 to " +
                std::to_string(std::numeric_limits<std::uint64_t>::max());
        return false;
      }
      out.seed = s;
    } else if (a == "--script") {
      if (!value(out.script)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
      if (!endsWith(out.screenshot, ".png")) {
        error = "--screenshot: \"" + out.screenshot + "\" must be a .png file name";
        return false;
      }
      headlessOnly.push_back(a);
    } else if (a == "--dump") {
      if (!value(out.dump)) return false;
      headlessOnly.push_back(a);
    } else if (a == "--out") {
      if (!value(out.outDir)) return false;
      headlessOnly.push_back(a);
    } else if (a == "--events") {
      if (!value(out.events)) return false;
      headlessOnly.push_back(a);
    } else if (a == "--platform") {
      if (!value(v)) return false;
      if (v == "android") out.platform = sb::PlatformKind::Android;
      else if (v == "iphone") out.platform = sb::PlatformKind::IPhone;
      else if (v == "other") out.platform = sb::PlatformKind::Other;
      else {
        error = "--platform: \"" + v + "\" is not android, iphone or other";
        return false;
      }
      headlessOnly.push_back(a);
    } else if (a == "--ads") {
      if (!value(v)) return false;
      sb::AdFakeMode mode;
      if (!adMode(v, mode)) {
        error = "--ads: \"" + v + "\" is not fill, fail or slow, or two of them as FIRST,SECOND";
        return false;
      }
      out.ads = mode;
      headlessOnly.push_back(a);
    } else if (a == "--feed-base") {
      if (!value(v)) return false;
      while (v.size() > 1 && v.back() == '/') v.pop_back();
      if (std::string why = sb::webAddressProblem(v); !why.empty()) {
        error = "--feed-base: " + sb::addressForLog(v) + ": " + why;
        return false;
      }
      out.feedBase = v;
      headlessOnly.push_back(a);
    } else if (a == "--draw-every-frame") {
      out.drawEveryFrame = true;
      headlessOnly.push_back(a);
    } else if (a == "--no-physics-thread") {
      out.physicsBesideDrawing = false;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--content") {
      if (!value(out.contentDir)) return false;
    } else if (a == "--packs") {
      if (!value(out.packsDir)) return false;
    } else if (a == "--no-installed-pictures") {
      out.installedPictures = std::string();
    } else if (a == "--renderer") {
      if (!value(v)) return false;
      if (v == "auto") out.renderer = sb::RendererChoice::Auto;
      else if (v == "accelerated") out.renderer = sb::RendererChoice::Accelerated;
      else if (v == "software") out.renderer = sb::RendererChoice::Software;
      else {
        error = "--renderer: \"" + v + "\" is not auto, accelerated or software";
        return false;
      }
      windowOnly.push_back(a);
    } else if (a == "--window") {
      if (!value(v)) return false;
      constexpr int kMaxSide = 16384;
      const std::size_t x = v.find('x');
      if (x == std::string::npos || !parseWhole(v.substr(0, x), out.windowWidth) ||
          !parseWhole(v.substr(x + 1), out.windowHeight) || out.windowWidth < 1 || out.windowHeight < 1 ||
          out.windowWidth > kMaxSide || out.windowHeight > kMaxSide) {
        error = "--window: \"" + v + "\" is not WIDTHxHEIGHT, each a whole number from 1 to " + std::to_string(kMaxSide);
        return false;
      }
      windowOnly.push_back(a);
    } else if (a == "--fps-log") {
      out.fpsLog = true;
      windowOnly.push_back(a);
    } else if (a == "--open") {
      if (!out.openFile.empty()) return error = "only one scene file opens at a time", false;
      if (!value(out.openFile)) return false;
    } else if (!a.empty() && a[0] != '-') {
      // A file alone is one to open: how the desktop hands over a double-clicked scene file.
      if (!out.openFile.empty()) return error = "only one scene file opens at a time", false;
      out.openFile = a;
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  // Asking what the program is answers that alone, whatever else the line holds.
  if (help) {
    out.mode = Options::Mode::Help;
    return true;
  }
  if (version) {
    out.mode = Options::Mode::Version;
    return true;
  }
  if (headless && check) {
    error = "--headless and --check-content do not go together";
    return false;
  }
  if (check) {
    if (!headlessOnly.empty() || !out.script.empty()) {
      error = (headlessOnly.empty() ? std::string("--script") : headlessOnly.front()) + " belongs to a --headless run";
      return false;
    }
    if (!windowOnly.empty()) {
      error = windowOnly.front() + " belongs to a run in a window";
      return false;
    }
    out.mode = Options::Mode::CheckContent;
    return true;
  }
  if (headless) {
    if (!windowOnly.empty()) {
      error = windowOnly.front() + " belongs to a run in a window";
      return false;
    }
    if (!framesGiven) {
      error = "--headless needs --frames N";
      return false;
    }
    if (out.ads && !out.platform) {
      error = "--ads needs --platform: only a run that plays a phone has ad SDKs";
      return false;
    }
    out.mode = Options::Mode::Headless;
    return true;
  }
  if (!headlessOnly.empty()) {
    error = headlessOnly.front() + " belongs to a --headless run";
    return false;
  }
  return true;
}

}  // namespace app
