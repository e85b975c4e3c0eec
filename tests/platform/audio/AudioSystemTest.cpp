// The audio system on the silent output (and once on a real device when one opens): what plays,
// for how long, restarts, stops, running out of channels and unknown clips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AudioTestSupport.h"
#include "common/LogCapture.h"
#include "platform/audio/AudioSystem.h"

namespace {

using sb::AudioClip;
using sb::AudioOutput;
using sb::AudioSystem;

class SilentAudio : public ::testing::Test {
 protected:
  static constexpr double kBeep = 0.5;
  void SetUp() override {
    ASSERT_TRUE(audio.loadRecipe("beep", sbtest::beepRecipe(kBeep), "beep.json"));
    ASSERT_TRUE(audio.loadRecipe("blip", sbtest::beepRecipe(0.1), "blip.json"));
  }
  AudioSystem audio{AudioOutput::Silent, 4};
};

TEST_F(SilentAudio, ClipLengthsAndTheInstance) {
  EXPECT_EQ(AudioSystem::instance(), &audio);
  EXPECT_NEAR(audio.clipLength("beep"), kBeep, 1e-4);
  EXPECT_NEAR(audio.clipLength("blip"), 0.1, 1e-4);
  EXPECT_EQ(audio.clipLength("nothing"), 0.0f);
  EXPECT_EQ(audio.clipLength(""), 0.0f);
}

TEST_F(SilentAudio, PlaysUntilItsLengthHasPassedOnTheAudioClock) {
  sb::Voice v = audio.play(AudioClip{"beep"});
  EXPECT_TRUE(audio.isPlaying(v));
  audio.advance(kBeep - 0.01);
  EXPECT_TRUE(audio.isPlaying(v));
  EXPECT_NEAR(audio.playTime(v), kBeep - 0.01, 1e-9);
  audio.advance(0.02);
  EXPECT_FALSE(audio.isPlaying(v));
  EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(SilentAudio, ReplayStartsOverFromTheBeginning) {
  sb::Voice v = audio.play(AudioClip{"beep"});
  audio.advance(0.4);
  sb::Voice again = audio.replay(v, AudioClip{"beep"}, 1, false);
  EXPECT_EQ(again.channel, v.channel);
  EXPECT_FALSE(audio.isPlaying(v));  // the old sound is gone, not playing beside the new one
  EXPECT_EQ(audio.playTime(again), 0.0);
  audio.advance(0.4);  // 0.8 s after the first start: only a restart keeps it going
  EXPECT_TRUE(audio.isPlaying(again));
  EXPECT_EQ(audio.playingCount(), 1);
  audio.advance(0.11);
  EXPECT_FALSE(audio.isPlaying(again));
}

TEST_F(SilentAudio, StopEndsOnlyThatSoundAndLoopsKeepGoing) {
  sb::Voice a = audio.play(AudioClip{"beep"});
  sb::Voice b = audio.play(AudioClip{"beep"}, 1, true);
  audio.stop(a);
  EXPECT_FALSE(audio.isPlaying(a));
  EXPECT_TRUE(audio.isPlaying(b));
  audio.advance(10 * kBeep);
  EXPECT_TRUE(audio.isPlaying(b));
  audio.stop(b);
  EXPECT_FALSE(audio.isPlaying(b));
  audio.stop(b);  // twice is harmless
}

TEST_F(SilentAudio, WhenChannelsRunOutTheOldestNonLoopingSoundGivesWay) {
  sb::Voice music = audio.play(AudioClip{"beep"}, 1, true);
  sb::Voice first = audio.play(AudioClip{"beep"});
  sb::Voice second = audio.play(AudioClip{"beep"});
  sb::Voice third = audio.play(AudioClip{"beep"});
  sb::Voice extra = audio.play(AudioClip{"blip"});
  EXPECT_TRUE(audio.isPlaying(extra));
  EXPECT_EQ(extra.channel, first.channel);
  EXPECT_FALSE(audio.isPlaying(first));
  audio.stop(first);  // a stale voice must not stop the sound that took its channel
  EXPECT_TRUE(audio.isPlaying(extra));
  for (sb::Voice v : {music, second, third}) EXPECT_TRUE(audio.isPlaying(v));
}

TEST_F(SilentAudio, UnknownAndEmptyClipsPlayNothingAndAreReportedOnce) {
  sbtest::LogCapture log;
  EXPECT_FALSE(audio.play(AudioClip{"missing"}));
  EXPECT_FALSE(audio.play(AudioClip{"missing"}));
  EXPECT_FALSE(audio.play(AudioClip{}));
  EXPECT_EQ(log.count({"missing"}), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(audio.playingCount(), 0);
}

// Chooses SDL's audio driver for one test. The dummy driver opens on any machine (and keeps
// the test quiet on one with speakers).
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* v = std::getenv("SDL_AUDIODRIVER")) saved_ = v, hadOne_ = true;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (hadOne_) setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string saved_;
  bool hadOne_ = false;
};

TEST(DeviceAudio, PlaysAndStopsThroughTheMixer) {
  AudioDriver driver("dummy");
  AudioSystem audio(AudioOutput::Device, 8);
  ASSERT_EQ(audio.output(), AudioOutput::Device);
  ASSERT_TRUE(audio.loadRecipe("beep", sbtest::beepRecipe(2.0), "beep.json"));
  sb::Voice v = audio.play(AudioClip{"beep"});
  EXPECT_TRUE(audio.isPlaying(v));
  sb::Voice again = audio.replay(v, AudioClip{"beep"}, 0.5f, false);
  EXPECT_TRUE(audio.isPlaying(again));
  EXPECT_FALSE(audio.isPlaying(v));
  audio.stop(again);
  EXPECT_FALSE(audio.isPlaying(again));
  EXPECT_EQ(audio.playingCount(), 0);
}

TEST(DeviceAudio, ADeviceThatWillNotOpenFallsBackToSilentButStillKeepsTime) {
  AudioDriver driver("no_such_driver");
  sbtest::LogCapture log;
  AudioSystem audio(AudioOutput::Device, 8);
  EXPECT_EQ(audio.output(), AudioOutput::Silent);
  EXPECT_EQ(log.count({"no sound device"}), 1);
  ASSERT_TRUE(audio.loadRecipe("beep", sbtest::beepRecipe(0.3), "beep.json"));
  sb::Voice v = audio.play(AudioClip{"beep"});
  EXPECT_TRUE(audio.isPlaying(v));
  audio.advance(0.31);
  EXPECT_FALSE(audio.isPlaying(v));
}

}  // namespace
