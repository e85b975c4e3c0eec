// The props' rules: the cash machine's payout, the lava bucket, the loudspeaker's pulse, the
// lamp's look, and what a press of the switchable items and the cash machine registers.
#include <string>

#include "MoversFixture.h"
#include "machines/ATM.h"
#include "machines/MoverComponents.h"
#include "machines/lampa.h"
#include "machines/lavaBucket.h"
#include "machines/magnet.h"
#include "machines/zvucnik.h"
#include "platform/ui/UiImage.h"
#include "sandbox/PressRegistration.h"

namespace {

using sandbox::ButtonKind;

using mvtest::MoversFixture;

// Sets each prop up in a bare scene, drives it by direct calls or through
// sandbox::registerPressed, steps the scene by hand, and reads back flags, sprites, sounds and
// root objects. The fixtures build their props in member initialisers, which run once
// MoversFixture's scene and audio exist but before SetUp() loads the clips and the display's
// pictures. A helper called from an initialiser can therefore use the scene but must not expect a
// loaded clip. Waits are counted in game time by seconds(), or in fixed steps by frames() where
// the exact frame matters.
struct AtmTest : MoversFixture {
  // Must stay declared above machine: makeMachine() stores this object's address while machine is
  // being initialised.
  sb::Object& money = makeMoney();
  sb::Object& machine = makeMachine();
  ATM& atm = *machine.get<ATM>();

  sb::Object& makeMoney() {
    sb::Object& m = scene.createTemplate("money");
    m.add<sb::Collider>().setBox({0.5f, 0.25f});
    return m;
  }
  sb::Object& makeMachine() {
    sb::Object& a = scene.createObject("atm1(Clone)");
    a.transform().setPosition(sb::Vec2{2, -1});
    a.add<sb::SoundPlayer>().setClip(sb::AudioClip{"payout"});
    a.add<ATM>().money = &money;
    return a;
  }
  // The template itself is named plain "money", so it is not counted, and countRoots() skips notes
  // already marked for destruction.
  int notes() const { return countRoots("money(Clone)"); }
  bool chiming() const { return machine.get<sb::SoundPlayer>()->isPlaying(); }
};

TEST_F(AtmTest, EveryFourthPressPaysOneNoteAfterOnePointTwoSeconds) {
  struct Case {
    int presses;
    int payouts;
    int clicksLeft;
  };
  // Four presses buy one note and the rest carry over: 5 presses give 1 payout with 1 click left,
  // 8 give 2 with none left.
  const Case cases[] = {{3, 0, 3}, {4, 1, 0}, {5, 1, 1}, {8, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.presses << " presses");
    // Notes of the previous case have to go, or they would add to this case's count; the single
    // frame below lets the destruction happen.
    for (sb::Object* o : scene.roots())
      if (o->name() == "money(Clone)") scene.destroy(o);
    atm.clicks = 0;
    machine.get<sb::SoundPlayer>()->stop();
    frames(1);
    for (int i = 0; i < c.presses; ++i) atm.IncreaseClick();
    EXPECT_EQ(atm.clicks, c.clicksLeft);
    // Checked before any frame has run, so the chime has to start with the fourth press itself and
    // not with the note.
    EXPECT_EQ(chiming(), c.payouts > 0);
    // 1.15 s is just short of the 1.2 s wait, and the further 0.1 s takes it to 1.25 s. With 8
    // presses two waits run side by side and both notes have arrived by then.
    seconds(1.15);
    EXPECT_EQ(notes(), 0);
    seconds(0.1);
    EXPECT_EQ(notes(), c.payouts);
  }
}

TEST_F(AtmTest, TheNoteLandsJustAboveTheMachineAndDeleteAllClearsIt) {
  // Each round waits out its payout before the next, giving twenty landing points to hold against
  // the limits below.
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 4; ++i) atm.IncreaseClick();
    seconds(1.25);
  }
  int seen = 0;
  for (sb::Object* o : scene.roots()) {
    if (o->name() != "money(Clone)") continue;
    ++seen;
    EXPECT_TRUE(o->activeSelf());
    const sb::Vec2 p = o->transform().position().xy();
    // The machine stands at (2, -1), so a note may land up to 0.3 to either side and from the
    // machine's own height to 1 above it.
    EXPECT_GE(p.x, 1.7f);
    EXPECT_LE(p.x, 2.3f);
    EXPECT_GE(p.y, -1.0f);
    EXPECT_LE(p.y, 0.0f);
  }
  EXPECT_EQ(seen, 20);
  EXPECT_EQ(d.globalList.size(), 20u);
}

TEST_F(AtmTest, SlowMotionStretchesTheWait) {
  scene.time().setTimeScale(0.25f);
  for (int i = 0; i < 4; ++i) atm.IncreaseClick();
  for (int i = 0; i < 120; ++i) scene.frame(1.0f / 60);  // 2 s real, 0.5 s of game time
  EXPECT_EQ(notes(), 0);
  // seconds() reads the scaled clock, so this takes about 180 frames; 0.5 + 0.75 = 1.25 s of game
  // time is past the wait.
  seconds(0.75);
  EXPECT_EQ(notes(), 1);
}

TEST_F(AtmTest, PressingTheMachineCountsTowardsThePayout) {
  sandbox::PressRows rows;
  machines::addPressRows(rows);
  for (int i = 0; i < 3; ++i) rows.registerPressed(d, machine);
  EXPECT_EQ(atm.clicks, 3);
  rows.registerPressed(d, machine);
  EXPECT_EQ(atm.clicks, 0);
  seconds(1.25);
  EXPECT_EQ(notes(), 1);
}

// A bucket with a trigger collider and its own hiss. The tests hand colliders straight to
// onTriggerEnter(), so no physics step or real overlap is involved.
struct LavaTest : MoversFixture {
  sb::Object& bucket = makeBucket();
  lavaBucket& lava = *bucket.get<lavaBucket>();

  sb::Object& makeBucket() {
    sb::Object& b = scene.createObject("lavaBucket1(Clone)");
    b.add<sb::SoundPlayer>().setClip(sb::AudioClip{"hiss"});
    b.add<sb::Collider>().setTrigger(true);
    b.add<lavaBucket>().aSource = b.get<sb::SoundPlayer>();
    return b;
  }
  bool hissing() const { return bucket.get<sb::SoundPlayer>()->isPlaying(); }
  // The scream comes from the SoundPlayer on the ragdoll's root, the object that holds the stick,
  // not from the limb that fell in.
  static bool screaming(const stick& s) { return s.object().get<sb::SoundPlayer>()->isPlaying(); }
};

TEST_F(LavaTest, TakesARagdollApartOnceWhicheverPartFallsIn) {
  stick& ragdoll = makeRagdoll({0, 0});
  // A Ref reads as false once its object is destroyed, so it can still be asked at the end, when
  // the ragdoll reference no longer may be used.
  sb::Ref<sb::Object> root(&ragdoll.object());
  // Part 8 is an ordinary limb tagged "stick"; part 0 further down is the head, tagged "glava".
  lava.onTriggerEnter(*ragdoll.childrens[8]);
  EXPECT_TRUE(hissing());
  EXPECT_TRUE(screaming(ragdoll));
  EXPECT_FALSE(ragdoll.joint);
  EXPECT_FALSE(ragdoll.stay);
  EXPECT_TRUE(ragdoll.timer);
  // A second limb of the same ragdoll: no scream, no hiss.
  bucket.get<sb::SoundPlayer>()->stop();
  ragdoll.object().get<sb::SoundPlayer>()->stop();
  lava.onTriggerEnter(*ragdoll.childrens[0]);
  EXPECT_FALSE(hissing());
  EXPECT_FALSE(screaming(ragdoll));
  seconds(2.1);
  EXPECT_FALSE(root);
}

TEST_F(LavaTest, IgnoresWhatIsNotARagdollPart) {
  struct Case {
    const char* what;
    const char* tag;
    bool withStick;
  };
  // A ragdoll part needs both a fitting tag and a stick on its parent. The first case has neither,
  // the second only the stick, the third only the tag.
  const Case cases[] = {{"a loose gun", "gun", false}, {"a gun held by a ragdoll root", "gun", true},
                        {"a part tag without a ragdoll", "telo1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sb::Object& owner = scene.createObject("owner");
    if (c.withStick) owner.add<stick>();
    sb::Object& thing = makeBody("thing", {0, 0});
    thing.setTag(c.tag);
    thing.setParent(&owner);
    lava.onTriggerEnter(*thing.get<sb::Collider>());
    EXPECT_FALSE(hissing());
    if (c.withStick) {
      EXPECT_TRUE(owner.get<stick>()->joint);
    }
    scene.destroy(&owner);
    frames(1);
  }
}

struct SpeakerTest : MoversFixture {
  sb::Object& box = makeSpeaker();
  zvucnik& speaker = *box.get<zvucnik>();

  sb::Object& makeSpeaker() {
    sb::Object& s = scene.createObject("zvucnik1(Clone)");
    s.add<sb::SpriteRenderer>().sprite = sb::Sprite{"speaker_rest"};
    s.add<zvucnik>();
    return s;
  }
};

TEST_F(SpeakerTest, PulsesEveryPointTwoSecondsOnlyWhileTheMusicIsOn) {
  // 1.5 s with the music off would be time for several pulses, yet the timer must not even start
  // counting.
  frames(30, 0.05f);
  EXPECT_EQ(spriteOf(box), "speaker_rest");
  EXPECT_EQ(speaker.timer, 0);
  speaker.musicOn = true;
  // The timer has to go past 0.2 s, so at 0.05 s a frame each change comes on the fifth frame, at
  // 0.25 s. It then starts again from zero without keeping the extra 0.05 s, which is why two more
  // frames leave it at 0.1.
  const char* expected[] = {"speaker_pulse", "speaker_rest", "speaker_pulse"};
  for (const char* sprite : expected) {
    frames(4, 0.05f);  // 0.20 s: not past yet
    EXPECT_NE(spriteOf(box), sprite);
    frames(1, 0.05f);
    EXPECT_EQ(spriteOf(box), sprite);
  }
  // Off mid-pulse: the picture and the timer stay; the next pulse comes that much sooner.
  frames(2, 0.05f);
  speaker.musicOn = false;
  frames(20, 0.05f);
  EXPECT_EQ(spriteOf(box), "speaker_pulse");
  EXPECT_TRUE(speaker.bassOn);
  EXPECT_NEAR(speaker.timer, 0.1f, 1e-4f);
  speaker.musicOn = true;
  // The kept 0.1 s plus two frames only reaches 0.2 s; the third frame makes 0.25 s and changes
  // the picture.
  frames(2, 0.05f);
  EXPECT_EQ(spriteOf(box), "speaker_pulse");
  frames(1, 0.05f);
  EXPECT_EQ(spriteOf(box), "speaker_rest");
}

TEST_F(MoversFixture, LampLooksAsItsFlagSays) {
  sb::Object& lamp = scene.createObject("lampa1(Clone)");
  lamp.add<sb::SpriteRenderer>().sprite = sb::Sprite{"lamp_dark"};
  auto& l = lamp.add<lampa>();
  sb::Object& light = scene.createObject("light", &lamp);
  light.setActive(false);
  frames(2);
  EXPECT_FALSE(light.activeSelf());
  EXPECT_EQ(spriteOf(lamp), "lamp_dark");
  // Switches on, off and on again, so that both directions are seen and the light child can be
  // woken a second time.
  for (bool on : {true, false, true}) {
    l.lampaOn = on;
    frames(1);
    EXPECT_EQ(light.activeSelf(), on);
    EXPECT_EQ(spriteOf(lamp), on ? "lamp_lit" : "lamp_dark");
  }
}

// A press of a switchable item shows its button with the picture of the item's state.
TEST_F(MoversFixture, PressedSwitchShowsItsButtonInTheItemsState) {
  sandbox::PressRows rows;
  machines::addPressRows(rows);
  struct Case {
    const char* name;
    ButtonKind button;
    const std::vector<sb::Sprite>& pictures;
  };
  const Case cases[] = {
      {"magnet1(Clone)", ButtonKind::Magnet, d.magnetOn},
      {"lampa1(Clone)", ButtonKind::Lampa, d.lampaOn},
      {"zvucnik1(Clone)", ButtonKind::Zvucnik, d.magnetOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sb::Object& button = scene.createObject(std::string(c.name) + " button");
    button.setActive(false);
    auto& image = button.add<sb::UiImage>();
    d.buttons.button(c.button) = &button;
    sb::Object& item = scene.createObject(c.name);
    auto* m = &item.add<magnet>();
    auto* l = &item.add<lampa>();
    auto* z = &item.add<zvucnik>();
    for (bool on : {false, true}) {
      m->magnetOn = l->lampaOn = z->musicOn = on;
      rows.registerPressed(d, item);
      EXPECT_TRUE(button.activeSelf());
      EXPECT_EQ(image.sprite, c.pictures[on ? 1 : 0]) << on;
    }
  }
}

}  // namespace
