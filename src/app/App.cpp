#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/ContentCheck.h"
#include "app/ContentFolder.h"
#include "app/EventFile.h"
#include "app/GameLoop.h"
#include "app/Script.h"
#include "game/ComponentTypes.h"
#include "platform/ads/AdFakes.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/QuitRequest.h"
#include "platform/core/Random.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/LinkAddress.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/ProgramFolder.h"
#include "platform/services/Settings.h"
#include "platform/services/SettingsStore.h"
#include "promotion/PromoWeb.h"

// The source checkout's content folder, for a binary run outside the build tree's layout.
#ifndef STICKBOX_CONTENT_DIR
#define STICKBOX_CONTENT_DIR ""
#endif

namespace app {

namespace {

int badInput(const std::string& message) {
  std::fprintf(stderr, "stickbox: %s\n", message.c_str());
  return 2;
}

// What a headless run changed for the whole process (tests run the game in theirs) is put back
// when the run ends, whichever way it ends.
struct RunScope {
  bool ads = false;
  bool headless = false;
  ~RunScope() {
    sb::setEventSink(nullptr);
    if (headless) {
      sb::setLinkOpener({});
      promotion::PromoWeb::useFeedBase({});
    }
    if (ads) {
      sb::AdFakes::uninstall();
      sb::setPlatformOverride(std::nullopt);
    }
  }
};

}  // namespace

int App::run(const Options& o) {
  if (o.mode == Options::Mode::Help) {
    std::cout << CommandLine::usage();
    return 0;
  }
  if (o.mode == Options::Mode::Version) {
    std::cout << CommandLine::version() << "\n";
    return 0;
  }
  game::registerAllComponents();
  const std::uint64_t contentErrorsBefore = sb::contentErrorCount();
  const ContentFolder::Choice found = ContentFolder::find(o.contentDir, sb::programFolder(), STICKBOX_CONTENT_DIR);
  if (found.folder.empty()) {
    // A bad --content is a bad command line; no content without one is a broken installation.
    const int code = badInput(found.error);
    return o.contentDir.empty() ? 1 : code;
  }
  const std::string& content = found.folder;
  std::error_code ec;
  const std::string settingsFile = sb::Settings::defaultPath(o.dataDir);
  const ContentFolder::PackChoice packs = ContentFolder::findPacks(
      o.packsDir, sb::programFolder(),
      settingsFile.empty() ? std::string() : std::filesystem::path(settingsFile).parent_path().string());
  if (!packs.error.empty()) return badInput(packs.error);
  if (o.mode == Options::Mode::CheckContent) return ContentCheck::run(content, std::cout, packs.folders);

  if (!o.dataDir.empty()) {
    std::filesystem::create_directories(o.dataDir, ec);
    if (!std::filesystem::is_directory(o.dataDir, ec))
      return badInput("--data-dir: \"" + o.dataDir + "\" is not a folder and cannot be made");
  }

  if (!o.outDir.empty()) {
    std::filesystem::create_directories(o.outDir, ec);
    if (!std::filesystem::is_directory(o.outDir, ec))
      return badInput("--out: \"" + o.outDir + "\" is not a folder and cannot be made");
  }

  GameLoop::Setup setup;
  setup.contentDir = content;
  setup.packFolders = packs.folders;
  setup.headless = o.mode == Options::Mode::Headless;
  setup.started = started_;
  setup.outDir = o.outDir;
  setup.drawEveryFrame = o.drawEveryFrame;
  setup.physicsBesideDrawing = o.physicsBesideDrawing;
  setup.openFile = o.openFile;
  setup.renderer = o.renderer;
  setup.windowWidth = o.windowWidth;
  setup.windowHeight = o.windowHeight;
  setup.fpsLog = o.fpsLog;
  if (setup.headless) {
    // The runner must never need a display or a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (!o.script.empty()) {
    std::string error;
    if (!Script::load(o.script, setup.script, error)) return badInput(error);
  }
  // Headless runs repeat exactly: the same seed unless one is given.
  if (o.seed) sb::Random::seed(*o.seed);
  else if (setup.headless) sb::Random::seed(0);
  else sb::Random::seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  std::unique_ptr<EventFile> events;
  const bool headless = setup.headless;
  if (headless && !o.events.empty()) {
    std::string error;
    events = EventFile::open(o.events, error);
    if (!events) return badInput(error);
  }

  // A second copy on the same data folder may play on: its saves and this one's are each
  // written whole, in turn, but the player should know the later one of a slot wins.
  const std::string dataFolder =
      settingsFile.empty() ? std::string() : std::filesystem::path(settingsFile).parent_path().string();
  const sb::DataFolderLock dataLock(dataFolder);
  if (dataLock.heldElsewhere())
    sb::logWarning("another copy of the game is running on the data folder \"" + dataFolder +
                   "\"; both save there, each save whole, and the later save of a slot or of the settings is kept");
  sb::useSettingsFile(settingsFile);
  if (!settingsFile.empty()) setup.pictureCache = (std::filesystem::path(settingsFile).parent_path() / "pictures").string();
  // The build made the menu's big pictures beside the content, so the very first start (no
  // pictures of its own yet) reads them rather than rasterising them.
  if (o.installedPictures) setup.installedPictures = *o.installedPictures;
  else if (!sb::programFolder().empty()) setup.installedPictures = sb::programFolder() + ContentFolder::kPicturesBesideProgram;

  auto game = std::make_unique<GameLoop>(std::move(setup));
  GameLoop& loop = *game;
  RunScope scope;
  if (headless) {
    scope.headless = true;
    // Nobody watches a headless run: a link the game opens is logged (and is in the event log),
    // never handed to the system.
    sb::setLinkOpener([](const std::string& url) {
      sb::logInfo("headless run: not opening " + sb::addressForLog(url));
      return true;
    });
    if (!o.feedBase.empty()) promotion::PromoWeb::useFeedBase(o.feedBase);
  }
  if (headless && o.platform) {
    // The game believes it runs there; stand-ins take the ad SDKs' place.
    sb::setPlatformOverride(*o.platform);
    sb::AdFakes::install(o.ads.value_or(sb::AdFakeMode{}));
    scope.ads = true;
  }
  if (events) {
    events->setClock([&loop] { return loop.activeTime(); });
    sb::setEventSink(events.get());
  }
  if (!loop.open()) return sb::quitRequested() ? sb::quitExitCode() : 1;
  if (o.mode == Options::Mode::Window) return GameLoop::runWindow(std::move(game));
  int code = loop.runHeadless(o.frames, o.screenshot, o.dump);
  if (events && !events->flush()) {
    sb::logError("--events: " + o.events + " was not written");
    code = 1;
  }
  // A run that met broken content must not pass for a clean one (scripts and CI judge by the
  // exit code); each error was logged where it was found.
  if (const std::uint64_t errors = sb::contentErrorCount() - contentErrorsBefore; errors > 0) {
    sb::logError("the content had " + std::to_string(errors) + (errors == 1 ? " error" : " errors") +
                 "; see above (stickbox --check-content lists them all)");
    if (code == 0) code = kContentErrorExit;
  }
  return code;
}

}  // namespace app
