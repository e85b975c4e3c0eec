// The clip synthesiser: content recipes render to usable clips, and the building blocks
// (pitch, sweeps, filters, envelopes, tunes, repeats) do what recipes say.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AudioTestSupport.h"
#include "common/LogCapture.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Recipe.h"
#include "platform/audio/Synth.h"

namespace {

using sbtest::crossingsPerSecond;
using sbtest::rms;

// Renders short recipes written inline as JSON and measures the samples instead of comparing them
// with stored sound. The path is parseRecipe(), then renderRecipe(), then rms(),
// crossingsPerSecond() or brightness() over a window whose ends at() turns from seconds into
// sample indices. A recipe that does not parse fails the test with the parser's message and yields
// an empty clip. The content test goes through ClipLibrary instead, so it also covers loading the
// real recipe folder.
sb::PcmClip render(const char* json) {
  std::string error;
  auto recipe = sb::parseRecipe(nlohmann::json::parse(json), error);
  EXPECT_TRUE(recipe) << error;
  return recipe ? sb::renderRecipe(*recipe) : sb::PcmClip{};
}

// Rounds down and does not clamp: 0.5 s at 44100 samples a second is index 22050. The measuring
// helpers cut only the end of a window to the clip, so a start must lie inside it.
std::size_t at(const sb::PcmClip& c, double seconds) { return static_cast<std::size_t>(seconds * c.sampleRate); }

TEST(ContentSounds, EveryRecipeRendersAnAudibleUnclippedClipOfItsDuration) {
  const std::string folder = std::string(STICKBOX_CONTENT_DIR) + "/sounds";
  sbtest::LogCapture log;
  sb::ClipLibrary lib;
  lib.loadFolder(folder);
  EXPECT_EQ(log.count({"skipped"}), 0) << (log.lines().empty() ? std::string() : log.lines().front());

  const char* needed[] = {"explosion", "shot_pistol", "shot_rifle", "shot_shotgun", "shot_machinegun",
                          "hit",       "punch",       "scream1",    "scream2",      "scream3",
                          "zap",       "crunch",      "spawn_pop",  "music1",       "music2",
                          "music3",    "laser_cut",   "scan_beep",  "blood_splash", "carousel_hit",
                          "wash_spin"};
  for (const char* name : needed) {
    SCOPED_TRACE(name);
    const sb::PcmClip* clip = lib.find(name);
    // Leaves the whole test, not just this round, because the clip is dereferenced below.
    ASSERT_NE(clip, nullptr);
    // The expected length is read from the recipe itself, so retiming a sound needs no change
    // here; the clip may differ by one sample at most.
    std::ifstream in(folder + "/" + name + ".json");
    const double duration = nlohmann::json::parse(in).at("duration").get<double>();
    EXPECT_NEAR(clip->seconds(), duration, 1.0 / clip->sampleRate);
    EXPECT_GT(rms(*clip), 0.02);
    // Counts samples at either limit of the 16-bit range; a single one fails the clip as clipped.
    int atFullScale = 0;
    for (std::int16_t s : clip->samples) atFullScale += (s >= 32767 || s <= -32767) ? 1 : 0;
    EXPECT_EQ(atFullScale, 0);
  }
}

TEST(Synth, ToneHasItsPitchAndSweepsMoveIt) {
  sb::PcmClip a440 = render(R"({"duration": 1, "layers": [{"type": "tone", "freq": 440}]})");
  EXPECT_EQ(a440.samples.size(), 44100u);
  // A tone crosses zero twice a cycle, so 440 Hz gives 880 crossings a second. The first and last
  // tenth are left out.
  EXPECT_NEAR(crossingsPerSecond(a440, at(a440, 0.1), at(a440, 0.9)), 880, 10);

  sb::PcmClip rising =
      render(R"({"duration": 1, "layers": [{"type": "tone", "wave": "saw", "freq": {"from": 200, "to": 800}}]})");
  // Each window is compared with the pitch at its middle: u = 0.05 gives about 429 crossings a
  // second, and u = 0.9 for the later one about 1393.
  const double early = crossingsPerSecond(rising, 0, at(rising, 0.1));
  const double late = crossingsPerSecond(rising, at(rising, 0.85), at(rising, 0.95));
  // An exponential sweep is at 200 * 4^u Hz a fraction u of the way through; a saw crosses zero
  // twice a cycle.
  EXPECT_NEAR(early, 2 * 200 * std::pow(4.0, 0.05), 20);
  EXPECT_NEAR(late, 2 * 200 * std::pow(4.0, 0.9), 30);
}

TEST(Synth, LowPassDarkensNoise) {
  sb::PcmClip bright = render(R"({"duration": 0.5, "layers": [{"type": "noise"}]})");
  sb::PcmClip dark = render(R"({"duration": 0.5, "layers": [{"type": "noise", "lowpass": 400}]})");
  // Brightness is a ratio to the clip's own level, so normalising the quieter filtered noise does
  // not change it. White noise lies near 1.41, which leaves some room above 1.3.
  EXPECT_GT(sbtest::brightness(bright), 1.3);
  EXPECT_LT(sbtest::brightness(dark), sbtest::brightness(bright) / 3);
  EXPECT_GT(rms(dark), 0.05);  // still there after normalising, not filtered to nothing
}

TEST(Synth, EnvelopeShapesTheLevel) {
  sb::PcmClip c = render(
      R"({"duration": 1, "layers": [{"type": "tone", "freq": 300, "envelope": {"attack": 0.5, "decay": 0.5}}]})");
  // Attack and decay meet at 0.5 s, so the level peaks there; the windows take the first 50 ms,
  // 100 ms around the peak and the last 50 ms.
  const double start = rms(c, 0, at(c, 0.05));
  const double middle = rms(c, at(c, 0.45), at(c, 0.55));
  const double end = rms(c, at(c, 0.95), c.samples.size());
  EXPECT_GT(middle, 5 * start);
  EXPECT_GT(middle, 5 * end);
}

TEST(Synth, TunesPlayTheirNotesAndRests) {
  std::string error;
  auto recipe = sb::parseRecipe(nlohmann::json::parse(R"({"duration": 4, "layers": [
      {"type": "notes", "tempo": 60, "notes": "A4 -:1 C#5:0.5 Bb3:1.5"}]})"),
                                error);
  ASSERT_TRUE(recipe) << error;
  const auto& notes = recipe->layers[0].notes;
  // Stops here on a wrong count, since the loop below indexes four notes.
  ASSERT_EQ(notes.size(), 4u);
  const float freqs[] = {440.0f, 0.0f, 554.37f, 233.08f};
  // At tempo 60 a beat is one second, and a note without a length lasts one beat. Lengths of 1, 1,
  // 0.5 and 1.5 give these starts and an end at 4 s; the rest is kept as a note of frequency 0.
  const float starts[] = {0, 1, 2, 2.5f};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(notes[i].frequency, freqs[i], 0.05f) << i;
    EXPECT_NEAR(notes[i].start, starts[i], 1e-5f) << i;
  }
  EXPECT_FLOAT_EQ(recipe->layers[0].length, 4.0f);

  sb::PcmClip c = sb::renderRecipe(*recipe);
  EXPECT_LT(rms(c, at(c, 1.0), at(c, 2.0)), 1e-4);  // the rest
  EXPECT_NEAR(crossingsPerSecond(c, at(c, 0.1), at(c, 0.7)), 880, 15);
  // The window stays within the C#5, which sounds from 2 to 2.5 s.
  EXPECT_NEAR(crossingsPerSecond(c, at(c, 2.05), at(c, 2.4)), 2 * 554.37, 20);
}

TEST(Synth, RepeatsSoundAtTheirTimesAndRenderingIsRepeatable) {
  const char* json = R"({"duration": 0.6, "layers": [
      {"type": "noise", "length": 0.05, "repeat": {"count": 3, "every": 0.2}}]})";
  sb::PcmClip c = render(json);
  // Bursts of 0.05 s start at 0, 0.2 and 0.4 s. These windows lie inside them, while the gap
  // windows begin 20 ms after a burst ends and close before the next, as in 0.07 to 0.17 s.
  for (double burst : {0.0, 0.2, 0.4}) EXPECT_GT(rms(c, at(c, burst + 0.005), at(c, burst + 0.04)), 0.05) << burst;
  for (double gap : {0.07, 0.27, 0.47}) EXPECT_LT(rms(c, at(c, gap), at(c, gap + 0.1)), 1e-4) << gap;
  // Sample for sample equality means the noise must not depend on anything that changes between
  // two renders.
  EXPECT_EQ(render(json).samples, c.samples);
}

}  // namespace
