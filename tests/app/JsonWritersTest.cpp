// Text fields hold whatever content and downloads put there, and a downloaded feed need not be
// UTF-8. Every file the game writes as JSON must still be written, whole and readable.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/EventFile.h"
#include "app/StateDump.h"
#include "common/TempDir.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Settings.h"
#include "save/SaveFixture.h"
#include "save/SceneCapture.h"
#include "save/SlotStore.h"
#include "undo/UndoHistory.h"

namespace {

// A lone continuation byte, a cut-off two-byte sequence and an overlong '/': none is UTF-8.
const std::string kBad = "crate\x80-\xC3-\xC0\xAF-end";
const std::string kReplacement = "\xEF\xBF\xBD";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Writer {
  const char* name;
  // Writes a record holding `bad` somewhere in its text fields and gives back the text written.
  std::function<std::string(savetest::Sandbox&, sbtest::TempDir&)> write;
};

TEST(JsonWriters, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  const Writer writers[] = {
      {"state dump",
       [](savetest::Sandbox& s, sbtest::TempDir& dir) {
         std::string error;
         EXPECT_TRUE(app::StateDump::write(*s.scene, dir.file("dump.json"), error)) << error;
         return readFile(dir.file("dump.json"));
       }},
      {"event log",
       [](savetest::Sandbox&, sbtest::TempDir& dir) {
         std::string error;
         {
           std::unique_ptr<app::EventFile> events = app::EventFile::open(dir.file("events.jsonl"), error);
           EXPECT_TRUE(events) << error;
           events->write(kBad, sb::EventFields().add(kBad, kBad));
           EXPECT_TRUE(events->flush());
         }
         return readFile(dir.file("events.jsonl"));
       }},
      {"save slot",
       [](savetest::Sandbox& s, sbtest::TempDir& dir) {
         const save::SlotStore store(dir.file("saves"));
         std::string error;
         EXPECT_TRUE(store.write("slot", save::captureScene(*s.scene), sb::Image{}, error)) << error;
         return readFile(dir.file("saves/slot.json"));
       }},
      {"undo snapshot, restored and saved",
       [](savetest::Sandbox& s, sbtest::TempDir&) {
         const std::string snapshot = UndoHistory::snapshot(*s.scene);
         EXPECT_TRUE(UndoHistory::restore(*s.scene, snapshot, nullptr));
         return save::SlotStore::slotText(save::captureScene(*s.scene), sb::Image{}, 0);
       }},
      {"settings",
       [](savetest::Sandbox&, sbtest::TempDir& dir) {
         sb::Settings(dir.file("settings.json")).setInt(kBad, 1);
         return readFile(dir.file("settings.json"));
       }},
  };
  savetest::Sandbox s;
  // A crate whose picture name came from a damaged item pack.
  s.place("sandboxCrate", {0, 1}).get<sb::SpriteRenderer>()->sprite = sb::Sprite{kBad};
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    sbtest::TempDir dir;
    std::string text;
    try {
      text = w.write(s, dir);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the writer threw: " << e.what();
      continue;
    }
    // The strict reader refuses anything that is not UTF-8, so a parse proves the whole file is
    // (the event log written here is a single line).
    EXPECT_TRUE(nlohmann::json::accept(text)) << text.substr(0, 400);
    EXPECT_NE(text.find("crate" + kReplacement + "-" + kReplacement + "-"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("-end"), std::string::npos);
  }
}

}  // namespace
