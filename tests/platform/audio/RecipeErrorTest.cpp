// Bad recipes: each is named in a message with its file and the field at fault, its clip is
// left out, and the good recipes beside it still load.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "common/LogCapture.h"
#include "common/TempDir.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"

namespace {


struct BadCase {
  const char* file;
  const char* json;
  const char* field;    // the path the message must name
  const char* problem;  // and a word of what is wrong
};

const BadCase kBad[] = {
    {"unknown_node", R"({"duration": 1, "layers": [{"type": "tone", "freq": 200}, {"type": "nosie"}]})",
     "layers[1].type", "unknown node \"nosie\""},
    {"missing_freq", R"({"duration": 1, "layers": [{"type": "tone"}]})", "layers[0].freq", "missing field"},
    {"missing_duration", R"({"layers": [{"type": "noise"}]})", "duration", "missing field"},
    {"too_long", R"({"duration": 45, "layers": [{"type": "noise"}]})", "duration", "at most 30"},
    {"typo_field", R"({"duration": 1, "layers": [{"type": "noise", "envelope": {"atack": 0.1}}]})",
     "layers[0].envelope.atack", "unknown field"},
    {"field_of_other_node", R"({"duration": 1, "layers": [{"type": "noise", "freq": 300}]})", "layers[0].freq",
     "unknown field for a noise layer"},
    {"wrong_type", R"({"duration": "long", "layers": [{"type": "noise"}]})", "duration", "must be a number"},
    {"bad_note", R"({"duration": 2, "layers": [{"type": "notes", "tempo": 120, "notes": "C5 H5"}]})",
     "layers[0].notes", "\"H5\""},
    {"long_tune", R"({"duration": 2, "layers": [{"type": "notes", "tempo": 60, "notes": "C5:31"}]})",
     "layers[0].notes", "30"},
    {"above_nyquist", R"({"duration": 1, "sampleRate": 8000, "layers": [{"type": "tone", "freq": 5000}]})",
     "layers[0].freq", "between"},
    {"not_json", R"({"duration": 1, "layers": [)", "bad_not_json.json", "not valid JSON at byte"},
};

class RecipeFolder : public ::testing::Test {
 protected:
  void write(const std::string& file, const std::string& text) { dir_.write(file, text); }
  sbtest::TempDir dir_;
};

TEST_F(RecipeFolder, BadRecipesAreNamedAndSkippedWhileGoodOnesLoad) {
  write("good.json", sbtest::beepRecipe(0.25));
  write("notes.txt", "not a recipe, ignored");
  for (const BadCase& c : kBad) write(std::string("bad_") + c.file + ".json", c.json);

  sbtest::LogCapture log;
  sb::ClipLibrary lib;
  EXPECT_EQ(lib.loadFolder(dir_.path()), 1);
  ASSERT_NE(lib.find("good"), nullptr);
  EXPECT_EQ(lib.names(), std::vector<std::string>{"good"});

  for (const BadCase& c : kBad) {
    const std::string file = std::string("bad_") + c.file + ".json";
    EXPECT_EQ(log.count({file, c.field, c.problem, "skipped"}), 1)
        << file << " should be reported with " << c.field << " and " << c.problem;
  }
  EXPECT_EQ(log.count({"skipped"}), static_cast<int>(std::size(kBad)));
}

// Synthesised on a worker, a folder gives the same clips and the same messages, each once; a
// sound played straight away still plays (it waits for the worker rather than going missing).
TEST_F(RecipeFolder, LoadedInTheBackgroundAClipIsThereWhenFirstPlayed) {
  write("good.json", sbtest::beepRecipe(0.25));
  write("bad_missing_freq.json", kBad[1].json);
  sbtest::LogCapture log;
  sb::AudioSystem audio{sb::AudioOutput::Silent, 4};
  audio.loadFolderInBackground(dir_.path());
  const sb::Voice v = audio.play(sb::AudioClip{"good"});
  EXPECT_TRUE(audio.isPlaying(v));
  EXPECT_NEAR(audio.clipLength("good"), 0.25, 1e-4);
  EXPECT_FALSE(audio.hasClip("bad_missing_freq"));
  audio.advance(0.1);
  EXPECT_EQ(log.count({"bad_missing_freq.json", "layers[0].freq", "skipped"}), 1);
  EXPECT_EQ(log.count({"no sound clip named"}), 0);

  sbtest::LogCapture quiet;
  sb::AudioSystem::instance()->loadFolderInBackground(dir_.file("absent"));
  audio.advance(0.1);
  EXPECT_FALSE(audio.hasClip("absent"));
  EXPECT_EQ(quiet.count({"absent", "no sounds"}), 1);
}

TEST_F(RecipeFolder, MissingFolderGivesNoClipsAndAMessage) {
  sbtest::LogCapture log;
  sb::ClipLibrary lib;
  EXPECT_EQ(lib.loadFolder(dir_.file("absent")), 0);
  EXPECT_EQ(log.count({"absent"}), 1);
}

}  // namespace
