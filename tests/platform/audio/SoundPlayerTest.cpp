// The SoundPlayer component in a scene: playing, restarting, and going quiet when it is
// disabled, deactivated or destroyed; its fields as content sets them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AudioTestSupport.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/FieldIO.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

namespace {

using sb::AudioClip;
using sb::SoundPlayer;

// Plays sounds through a SoundPlayer on a silent AudioSystem, moves the sound clock with
// audio.advance(), and judges the outcome by isPlaying() and the number of voices still sounding.
// The audio system is declared before the scene, so it is built first and destroyed last, and
// players can still stop their voices while the scene is torn down. The clips have known lengths,
// 1 s for the scream and 0.2 s for the shot, and the waits are chosen around them.
class PlayerScene : public ::testing::Test {
 protected:
  static constexpr float kScream = 1.0f;
  void SetUp() override {
    ASSERT_TRUE(audio.loadRecipe("scream", sbtest::beepRecipe(kScream), "scream.json"));
    ASSERT_TRUE(audio.loadRecipe("shot", sbtest::beepRecipe(0.2), "shot.json"));
    player = &object.add<SoundPlayer>();
    player->setClip(AudioClip{"scream"});
  }
  sb::AudioSystem audio{sb::AudioOutput::Silent, 8};
  sb::Scene scene;
  sb::Object& object = scene.createObject("Stick");
  SoundPlayer* player = nullptr;
};

TEST_F(PlayerScene, PlayRestartsAndStopEnds) {
  EXPECT_FLOAT_EQ(player->clipLength(), kScream);
  EXPECT_FALSE(player->isPlaying());
  player->play();
  EXPECT_TRUE(player->isPlaying());
  audio.advance(0.7);
  player->play();  // a second scream starts over
  // 1.4 s after the first start the 1 s scream would be over; it still sounds because the second
  // play() began only 0.7 s ago. The count of 1 shows that the restart replaced the old voice.
  audio.advance(0.7);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(audio.playingCount(), 1);
  player->stop();
  EXPECT_FALSE(player->isPlaying());
  player->play();
  audio.advance(kScream + 0.01);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(PlayerScene, ChangingTheClipStopsTheOldOne) {
  player->play();
  // Setting a clip silences the old one but does not start the new one; that takes another play().
  player->setClip(AudioClip{"shot"});
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(audio.playingCount(), 0);
  EXPECT_NEAR(player->clipLength(), 0.2f, 1e-4f);
  player->setClip(AudioClip{"none"});
  EXPECT_EQ(player->clipLength(), 0.0f);
}

TEST_F(PlayerScene, GoesQuietWhenDestroyedDisabledOrDeactivated) {
  struct Case {
    const char* what;
    std::function<void(sb::Scene&, sb::Object&, SoundPlayer&)> act;
  };
  // The two destroy cases run a frame so that the destruction is carried out, while disabling and
  // deactivating have to silence the player at once, with no frame in between.
  const Case cases[] = {
      {"destroyed object", [](sb::Scene& s, sb::Object& o, SoundPlayer&) { s.destroy(&o); s.frame(0.01f); }},
      {"destroyed component", [](sb::Scene& s, sb::Object&, SoundPlayer& p) { s.destroy(&p); s.frame(0.01f); }},
      {"disabled", [](sb::Scene&, sb::Object&, SoundPlayer& p) { p.setEnabled(false); }},
      {"deactivated", [](sb::Scene&, sb::Object& o, SoundPlayer&) { o.setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sb::Object& o = scene.createObject(c.what);
    auto& p = o.add<SoundPlayer>();
    p.setClip(AudioClip{"scream"});
    // A looping clip never runs out, so silence afterwards can only come from the action under
    // test. The one-shot beside it must stop as well, hence the count of 2 going to 0.
    p.loop = true;
    p.play();
    p.playOneShot(AudioClip{"shot"});
    ASSERT_EQ(audio.playingCount(), 2);
    c.act(scene, o, p);
    EXPECT_EQ(audio.playingCount(), 0);
  }
  // An inactive player does not start.
  object.setActive(false);
  player->play();
  EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(PlayerScene, TheSceneGoingStopsItsSounds) {
  {
    // This inner scene ends with the block while the audio system lives on, so a looping voice
    // left behind would still be counted.
    sb::Scene doomed;
    auto& p = doomed.createObject("Speaker").add<SoundPlayer>();
    p.setClip(AudioClip{"scream"});
    p.loop = true;
    p.play();
    ASSERT_EQ(audio.playingCount(), 1);
  }
  EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(PlayerScene, OneShotsPlayBesideTheClip) {
  player->play();
  player->playOneShot(AudioClip{"shot"});
  player->playOneShot(AudioClip{"shot"});
  EXPECT_EQ(audio.playingCount(), 3);
  // 0.3 s outlasts both 0.2 s shots but not the 1 s scream, so three voices become one.
  audio.advance(0.3);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(audio.playingCount(), 1);
}

TEST_F(PlayerScene, ContentSetsTheFieldsAndACopyPlaysOnAwake) {
  // Registration has to come first, as the lookup by name below finds only registered types.
  sb::registerAudioComponents();
  const sb::TypeInfo* type = sb::TypeRegistry::find("SoundPlayer");
  ASSERT_NE(type, nullptr);
  sb::Object& tpl = scene.createTemplate("bomb1");
  sb::Component& c = tpl.add(*type);
  const auto values = nlohmann::json::parse(R"({"clip": "scream", "volume": 0.5, "loop": false, "playOnAwake": true})");
  // Sets each field by its name through the type's FieldInfo, so a renamed or unregistered field
  // fails here with its name in the message.
  for (const auto& [name, value] : values.items()) {
    const sb::FieldInfo* f = type->field(name);
    ASSERT_NE(f, nullptr) << name;
    std::string error;
    ASSERT_TRUE(sb::reflect::load(c, *f, value, {}, error)) << name << ": " << error;
  }
  auto& fromContent = static_cast<SoundPlayer&>(c);
  EXPECT_EQ(fromContent.clip(), AudioClip{"scream"});
  EXPECT_FLOAT_EQ(fromContent.volume, 0.5f);
  EXPECT_EQ(audio.playingCount(), 0);  // a template never plays

  // The copy takes its clip and playOnAwake from the template and starts without any call to
  // play().
  sb::Object* copy = scene.spawn(&tpl, {0, 0}, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->get<SoundPlayer>()->isPlaying());
  EXPECT_EQ(copy->get<SoundPlayer>()->clip(), AudioClip{"scream"});
}

TEST(SoundPlayerAlone, WithoutAnAudioSystemItIsQuiet) {
  // A precondition of the test: it uses no fixture, and an audio system still alive from elsewhere
  // would make the checks below meaningless.
  ASSERT_EQ(sb::AudioSystem::instance(), nullptr);
  sb::Scene scene;
  auto& p = scene.createObject("x").add<SoundPlayer>();
  p.setClip(AudioClip{"scream"});
  p.play();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(p.clipLength(), 0.0f);
}

}  // namespace
