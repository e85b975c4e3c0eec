// A FIFO (or a link to one) where the game reads or writes a file is refused at once with a
// message naming it, and the game goes on with its fallback; before, opening it waited for the
// FIFO's other end before the first frame, for ever.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ChildGame.h"
#include "common/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void makeFifo(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

TEST(BlockingFilesTest, AFifoAtAnyPathTheGameOpensIsRefusedWithItsName) {
  struct Case {
    const char* what;
    std::string fifo;        // below the case's folder
    std::string link;        // a link to the FIFO there, when not empty
    std::vector<std::string> args;  // beyond the run's own
    int exitCode;
    const char* fallback;    // what the message says happens instead ("" when none is said)
  };
  const Case cases[] = {
      {"settings", "data/settings.json", "", {}, 0, "using defaults"},
      {"the autosave", "data/saves/autosave.json", "", {}, 0, ""},
      {"a link to a FIFO as the autosave", "elsewhere/fifo", "data/saves/autosave.json", {}, 0, ""},
      {"a pack's template", "data/packs/fifo/templates/item.json", "", {}, 3, "skipped"},
      {"a pack's sprite", "data/packs/fifo/sprites/item.svg", "", {}, 3, "skipped"},
      {"the events file", "events.jsonl", "", {"--events", "events.jsonl"}, 2, ""},
      {"the script", "run.txt", "", {"--script", "run.txt"}, 2, ""},
      {"the screenshot", "shot.png", "", {"--screenshot", "shot.png"}, 1, "was not written"},
      {"the dump", "state.json", "", {"--dump", "state.json"}, 1, ""},
  };
  struct Run {
    const Case* c;
    std::unique_ptr<sbtest::TempDir> dir;
    std::unique_ptr<sbtest::ChildGame> game;
  };
  std::vector<Run> runs;
  // All at once: each run is a few seconds of start-up.
  for (const Case& c : cases) {
    Run r{&c, std::make_unique<sbtest::TempDir>(), nullptr};
    const sbtest::TempDir& dir = *r.dir;
    fs::create_directories(dir.file("data/packs"));
    if (c.fifo.find("packs/") != std::string::npos)
      fs::copy(fs::path(STICKBOX_PACKS_DIR) / "example", dir.file("data/packs/fifo"), fs::copy_options::recursive);
    makeFifo(dir.file(c.fifo));
    if (!c.link.empty()) {
      fs::create_directories(fs::path(dir.file(c.link)).parent_path());
      fs::create_symlink(dir.file(c.fifo), dir.file(c.link));
    }
    std::vector<std::string> args{"--headless", "--frames", "3", "--data-dir", dir.file("data")};
    for (const std::string& a : c.args) args.push_back(a.find('.') != std::string::npos ? dir.file(a) : a);
    r.game = std::make_unique<sbtest::ChildGame>(args, dir.file("log.txt"));
    runs.push_back(std::move(r));
  }
  for (Run& r : runs) {
    SCOPED_TRACE(r.c->what);
    EXPECT_EQ(r.game->wait(120s), r.c->exitCode) << r.game->output();
    const std::string named = r.dir->file(r.c->fifo);
    const std::string log = r.game->output();
    // The menu's CONTINUE only hides for an autosave it cannot read; it says nothing.
    if (r.c->fifo.find("autosave") == std::string::npos && r.c->link.empty()) {
      EXPECT_NE(log.find(named + ": is a FIFO"), std::string::npos) << log;
    }
    EXPECT_TRUE(fs::is_fifo(named)) << "nothing was put in its place";
    EXPECT_NE(log.find(r.c->fallback), std::string::npos) << log;
  }
}

}  // namespace
