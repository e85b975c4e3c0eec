// A quit asked for by SIGTERM or SIGINT ends the program at whatever stage it is in, and the
// sandbox is saved as on any quit; the window's close is seen during start-up too.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/ChildGame.h"
#include "app/EventPump.h"
#include "common/TempDir.h"
#include "platform/core/QuitRequest.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(QuitTest, ASignalInTheSandboxEndsTheRunAndSavesIt) {
  for (const int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    sbtest::TempDir dir;
    const std::string script = dir.write("run.txt",
                                         "load 1\nwait 10\nspawn Stick 470 300\nwait 30\n"
                                         "dump ready.json\nwait 1000000\n");
    sbtest::ChildGame game({"--headless", "--frames", "2000000", "--data-dir", dir.file("data"), "--out",
                            dir.file("out"), "--script", script},
                           dir.file("log.txt"));
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(sbtest::ChildGame::waitFor([&] { return fs::exists(dir.file("out/ready.json")); }, 120s))
        << game.output();
    game.signal(sig);
    EXPECT_EQ(game.wait(30s), 128 + sig) << game.output();
    const std::string saved = sbtest::readFile(dir.file("data/saves/autosave.json"));
    EXPECT_NE(saved.find("Stick"), std::string::npos) << "the sandbox is saved on the way out";
  }
}

// The pack check takes a while for many packs; a signal in the middle of it ends the program
// there, both at the game's start and in --check-content, not after every pack (and then, in
// a headless run, which reads no window events, never).
TEST(QuitTest, ASignalDuringThePackCheckEndsIt) {
  sbtest::TempDir dir;
  constexpr int kPacks = 40;
  fs::create_directories(dir.file("data/packs"));
  for (int i = 0; i < kPacks; ++i)
    fs::copy(fs::path(STICKBOX_PACKS_DIR) / "example", dir.file("data/packs/p" + std::to_string(100 + i)),
             fs::copy_options::recursive);
  const std::vector<std::string> modes[] = {
      {"--headless", "--frames", "2000000", "--data-dir", dir.file("data")},
      {"--check-content", "--packs", dir.file("data/packs")},
  };
  for (const auto& args : modes) {
    SCOPED_TRACE(args[0]);
    sbtest::ChildGame game(args, dir.file("log.txt"));
    ASSERT_TRUE(game.started());
    const auto checked = [&] {
      const std::string log = game.output();
      int n = 0;
      for (std::size_t at = log.find("info: pack \""); at != std::string::npos; at = log.find("info: pack \"", at + 1))
        ++n;
      return n;
    };
    ASSERT_TRUE(sbtest::ChildGame::waitFor([&] { return checked() >= 1; }, 120s)) << game.output();
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(30s), 128 + SIGTERM) << game.output();
    EXPECT_LT(checked(), kPacks) << "the check stopped with the request";
    EXPECT_EQ(game.output().find("first frame"), std::string::npos);
  }
}

// Until the frame loop reads the window's events, the start-up stages find its close through
// the poller; the other waiting events are left for the frame loop.
TEST(QuitTest, TheWindowsCloseIsSeenBeforeTheFrameLoop) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  sb::setQuitPoller(&app::EventPump::quitWaiting);
  EXPECT_FALSE(sb::quitRequested());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  std::this_thread::sleep_for(30ms);  // the poller is asked at most every few milliseconds
  EXPECT_TRUE(sb::quitRequested());
  sb::setQuitPoller({});
  sb::resetQuitRequest();
  SDL_Event e;
  EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1) << "the key press is still waiting";
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace
