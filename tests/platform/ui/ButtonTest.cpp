#include <gmock/gmock.h>

#include "common/LogCapture.h"
#include "platform/core/Camera.h"
#include "platform/core/Fields.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/PointerProbe.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace sb {
namespace {

using sbtest::PointerProbe;
using sbtest::takePointerJournal;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class Gun : public Component {
 public:
  static constexpr const char* kTypeName = "Gun";
  int fired = 0;
  void onClickFire() { ++fired; }
  // The text given here is what a Button's handler field must match, so a change to it has to be
  // made in the tests' handler strings too.
  static void reflect(Fields<Gun>& f) { f.handler("onClickFire", &Gun::onClickFire); }
};

class Cannon : public Component {
 public:
  // On an object that also holds a Gun, only this prefix, as in "Cannon.onClickFire", tells the
  // two handlers apart.
  static constexpr const char* kTypeName = "Cannon";
  int fired = 0;
  void onClickFire() { ++fired; }
  static void reflect(Fields<Cannon>& f) { f.handler("onClickFire", &Cannon::onClickFire); }
};

// An 800 x 600 screen and canvas (one unit per pixel). A 4 x 4 crate sits in the middle of
// the world, 240 pixels square on screen; the button "Fire" covers pixels 350..450 x 270..330
// right in front of it, with an icon and a label inside.
struct ButtonTest : ::testing::Test {
  Scene scene{"Test"};
  // These pointers refer to things the scene creates. SetUp fills them, and they hold for one test
  // only, since gtest builds a new fixture for each.
  Camera* camera = nullptr;
  Object* canvas = nullptr;
  Object* gunObject = nullptr;
  Gun* gun = nullptr;
  Object* fire = nullptr;
  PointerProbe* crate = nullptr;
  Input* input = nullptr;
  sbtest::LogCapture log;

  void SetUp() override {
    TypeRegistry::add<Gun>();
    // No object holds a Cannon yet, but the class must be known for the last test, whose log line
    // is expected to name both classes.
    TypeRegistry::add<Cannon>();
    input = &scene.addSystem<InputSystem>().input();
    scene.addSystem<PhysicsWorld>();
    scene.addSystem<UiSystem>();
    camera = &scene.createObject("Main Camera").add<Camera>();
    camera->setScreenSize(800, 600);

    Object& crateObject = scene.createObject("Crate");
    crateObject.add<Collider>().setBox({4, 4});
    crate = &crateObject.add<PointerProbe>();

    gunObject = &scene.createObject("Gun");
    gun = &gunObject->add<Gun>();

    canvas = &scene.createObject("Canvas");
    auto& c = canvas->add<Canvas>();
    c.referenceResolution = {800, 600};
    fire = &button("Fire", {0, 0}, {100, 60}, "onClickFire", gunObject);
    // This probe writes "enter Fire" and "exit Fire" to the journal, as the crate's probe does for
    // "Crate".
    fire->add<PointerProbe>();
    Object& icon = scene.createObject("Icon", fire);
    // Stretched over the 100 x 60 button and shrunk by 60 x 20, the icon is 40 x 40 and covers
    // pixels 380..420 x 280..320, so kOnIcon at (405, 295) lies on it.
    stretch(icon, {-60, -20}).add<UiImage>();
    Object& text = scene.createObject("Text", fire);
    stretch(text, {0, 0}).add<Label>().text = "FIRE";
  }

  static Object& stretch(Object& o, Vec2 sizeDelta) {
    auto& rt = o.add<RectTransform>();
    // With the anchors on opposite corners the size is the parent's size plus sizeDelta: zero
    // fills the parent, and negative values leave a margin split over both sides.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = sizeDelta;
    return o;
  }
  // Built switched off so that the button binds with its fields in place, as content does.
  Object& button(const std::string& name, Vec2 pos, Vec2 size, const std::string& handler, Object* target,
                 Object* parent = nullptr) {
    Object& o = scene.createObject(name, parent ? parent : canvas);
    o.setActive(false);
    auto& rt = o.add<RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    o.add<UiImage>();
    auto& b = o.add<Button>();
    b.handler = handler;
    b.target = target;
    // The handler is looked up at this call, so a bad name is logged before button() returns and
    // no frame is needed to see it.
    o.setActive(true);
    return o;
  }
  void frame() { scene.frame(0.02f); }
  void tap(Vec2 at) {
    input->pointerDown(at);
    // The frame between press and release makes them arrive as two separate steps.
    frame();
    input->pointerUp(at);
    frame();
  }
};

const Vec2 kOnButton{400, 300};
const Vec2 kOnIcon{405, 295};
// The crate spans 280..520 across, so x = 500 is still on it but 50 pixels to the right of the
// button's edge.
const Vec2 kOnCrateOnly{500, 300};

TEST_F(ButtonTest, ATapOnAButtonRunsItsHandlerAndDoesNotPressTheWorldBehind) {
  tap(kOnButton);
  EXPECT_EQ(gun->fired, 1);
  EXPECT_EQ(crate->worldPresses, 0);
  auto seen = takePointerJournal();
  EXPECT_THAT(seen, Contains("enter Fire"));
  EXPECT_THAT(seen, Not(Contains("enter Crate")));

  tap(kOnCrateOnly);
  // Still 1 from the first tap, which shows the second one did not click the button again.
  EXPECT_EQ(gun->fired, 1);
  EXPECT_EQ(crate->worldPresses, 1);
  seen = takePointerJournal();
  EXPECT_THAT(seen, Contains("exit Fire"));
  EXPECT_THAT(seen, Contains("enter Crate"));

  // A finger is the primary pointer too.
  input->touchBegin(5, kOnButton);
  frame();
  input->touchEnd(5);
  frame();
  EXPECT_EQ(gun->fired, 2);
  EXPECT_EQ(crate->worldPresses, 1);
}

// A phone's buttons answer every finger: a second finger taps Fire while the first still holds
// the crate, and the first finger's press on the crate goes on undisturbed.
TEST_F(ButtonTest, ASecondFingerClicksAButtonWhileTheFirstHoldsTheWorld) {
  struct Case {
    const char* what;
    // Where the second finger is moved before it goes up or is cancelled. The cancelled case stays
    // on the button, so only the cancel itself can stop the click.
    Vec2 liftAt;
    bool cancelled;
    int fired;
  };
  const Case cases[] = {
      {"lifted over the button", kOnIcon, false, 1},
      {"slid off before lifting", kOnCrateOnly, false, 0},
      {"taken away by the system", kOnButton, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The Gun lives through all the cases, so its count starts again for each.
    gun->fired = 0;
    input->touchBegin(1, kOnCrateOnly);
    frame();
    // Read after the first finger's press has been handled, so that press is part of the baseline
    // and any increase must come from the second finger.
    const int pressesBefore = crate->worldPresses;
    input->touchBegin(2, kOnButton);
    frame();
    input->touchMove(2, c.liftAt);
    frame();
    if (c.cancelled) input->touchCancel(2);
    else input->touchEnd(2);
    frame();
    EXPECT_EQ(gun->fired, c.fired);
    EXPECT_EQ(crate->worldPresses, pressesBefore);  // the second finger pressed nothing behind
    EXPECT_TRUE(input->primaryHeld());               // and the first still holds the crate
    input->touchEnd(1);
    frame();
    frame();
  }
}

TEST_F(ButtonTest, AClickIsAPressReleasedOverTheSameButton) {
  struct {
    const char* name;
    Vec2 down, up;
    bool sameFrame;
    int clicks;
  } cases[] = {
      {"down and up on it", kOnButton, kOnButton, false, 1},
      {"down and up on it within one frame", kOnButton, kOnButton, true, 1},
      {"released on its icon", kOnButton, kOnIcon, false, 1},
      {"slid off before release", kOnButton, kOnCrateOnly, false, 0},
      {"pressed elsewhere, released on it", kOnCrateOnly, kOnButton, false, 0},
  };
  // A running total, because the counter is not reset here: it goes 1, 2, 3 over the first three
  // cases and then stays at 3.
  int expected = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    input->pointerDown(c.down);
    // When skipped, press and release both wait for the same frame, and the click must still be
    // counted once.
    if (!c.sameFrame) frame();
    input->pointerUp(c.up);
    frame();
    frame();
    expected += c.clicks;
    EXPECT_EQ(gun->fired, expected);
  }
}

TEST_F(ButtonTest, HiddenButtonsLetThePressThroughAndDisabledOnesSwallowIt) {
  fire->setActive(false);
  tap(kOnButton);
  EXPECT_EQ(gun->fired, 0);
  // With the button inactive nothing covers the crate, so the press lands there.
  EXPECT_EQ(crate->worldPresses, 1);

  fire->setActive(true);
  fire->get<Button>()->interactable = false;
  tap(kOnButton);
  EXPECT_EQ(gun->fired, 0);
  // Still the one press from the hidden case: a button that is not interactable runs nothing but
  // keeps blocking what lies behind it.
  EXPECT_EQ(crate->worldPresses, 1);
}

TEST_F(ButtonTest, CanvasSortOrderAndTreeOrderDecideWhatIsOnTop) {
  Object& other = scene.createObject("Overlay Canvas");
  auto& overlay = other.add<Canvas>();
  overlay.referenceResolution = {800, 600};
  overlay.sortOrder = -1;
  // The curtain is a plain image over the whole screen with no button of its own. Being on top is
  // enough for it to take the press.
  stretch(scene.createObject("Curtain", &other), {0, 0}).add<UiImage>();
  tap(kOnButton);
  EXPECT_EQ(gun->fired, 1) << "the newer canvas sorts below";

  overlay.sortOrder = 1;
  tap(kOnButton);
  EXPECT_EQ(gun->fired, 1) << "now the curtain covers the button";
  EXPECT_EQ(crate->worldPresses, 0);

  // The curtain has to go first, or it would block the tap and the sibling check would pass
  // without proving anything.
  other.setActive(false);
  stretch(scene.createObject("Later sibling", canvas), {0, 0}).add<UiImage>();
  tap(kOnButton);
  EXPECT_EQ(gun->fired, 1) << "a later sibling draws over the button";
}

TEST_F(ButtonTest, HandlerNamesPickTheirClassAndUnknownOnesAreReported) {
  // From here the target holds both classes. The Fire button was bound in SetUp, when a Gun was
  // the only candidate.
  gunObject->add<Cannon>();
  auto& cannon = *gunObject->get<Cannon>();
  button("Qualified", {-300, 0}, {80, 80}, "Cannon.onClickFire", gunObject);
  // The button's centre is 300 units left of the screen's middle, at x = 400 - 300 = 100.
  tap({100, 300});
  EXPECT_EQ(cannon.fired, 1);
  EXPECT_EQ(gun->fired, 0);

  ASSERT_TRUE(log.lines().empty()) << log.lines().front();
  Object& bad = button("Bad", {300, 0}, {80, 80}, "onClickNope", gunObject);
  // The count is asserted first so that indexing the line below cannot run past the end.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("Canvas/Bad"));
  EXPECT_THAT(log.lines()[0], HasSubstr("'onClickNope'"));
  EXPECT_FALSE(bad.get<Button>()->bound());
  tap({700, 300});
  // The 1 is the earlier Cannon shot; the unbound button added nothing to either counter.
  EXPECT_EQ(gun->fired + cannon.fired, 1);
  EXPECT_EQ(crate->worldPresses, 0);

  // This object holds neither class, so the known name finds no component to run on, and the
  // message lists the classes that do have such a handler.
  Object& elsewhere = scene.createObject("Empty");
  button("Mismatch", {0, 200}, {80, 80}, "onClickFire", &elsewhere);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_THAT(log.lines()[1], HasSubstr("Gun or Cannon"));
}

}  // namespace
}  // namespace sb
