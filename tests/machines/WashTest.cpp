/*
 * Checks the machine that swallows a dragged ragdoll and about 1.5 s later throws out a limp copy
 * spawned from the ragdoll's template. Each test fakes a drag, calls onCollisionEnter by hand and
 * then runs frames to carry the wash through. A drag is state spread over the grabbed part, the
 * display and the pointer's hinge, and the swallow has to clear all of it.
 */
#include "MachinesFixture.h"

#include "machines/wash.h"
#include "platform/physics/HingeJoint.h"

namespace {

using mtest::MachinesFixture;

// The three members are built before SetUp runs, so their helpers may rely only on the base
// fixture's members, such as scene and d.
struct WashTest : MachinesFixture {
  sb::Object& stickTemplate = makeStickTemplate();
  sb::Object& anchor = makeAnchor();
  wash& machine = makeMachine();

  sb::Object& makeStickTemplate() {
    // The template a ragdoll is re-created from: a root with a voice and a head.
    sb::Object& t = scene.createTemplate("Stick");
    t.setTag("stick");
    t.add<sb::SoundPlayer>();
    stick& s = t.add<stick>();
    sb::Object& head = scene.createObject("head", &t);
    head.setTag("glava");
    head.add<sb::RigidBody>().setGravityScale(0);
    s.childrens.emplace_back(&head.add<sb::Collider>());
    head.add<stickPress>().father = &t;
    // The template names itself as the source for copies, yet a thrown-out copy must name this
    // template and not itself, or it could not be washed again.
    s.myCopy = &t;
    return t;
  }

  sb::Object& makeAnchor() {
    sb::Object& a = scene.createObject("MouseHinge");
    a.add<sb::RigidBody>().setKinematic(true);
    a.add<sb::HingeJoint>();
    d.mouseHinge = &a;
    return a;
  }

  wash& makeMachine() {
    sb::Object& o = scene.createObject("wash1(Clone)");
    o.transform().setPosition({10, -2});
    o.add<stickPress>();
    auto& w = o.add<wash>();
    w.aSource = &o.add<sb::SoundPlayer>();
    w.aSource->setClip(sb::AudioClip{"hit"});
    w.clipDeath = {sb::AudioClip{"scream1"}, sb::AudioClip{"scream2"}};
    return w;
  }

  /// A ragdoll the player drags by part i.
  stick& dragged(int i = 1) {
    stick& s = makeRagdoll({0, 0});
    s.myCopy = &stickTemplate;
    drag(s, i);
    return s;
  }
  // Sets everything a grab involves: the part's press flag, the display's pressed object and the
  // hinge's connected body.
  void drag(stick& s, int i) {
    sb::Object& p = part(s, i);
    p.get<stickPress>()->press = true;
    d.pressedInst = &p;
    anchor.get<sb::HingeJoint>()->setConnectedBody(p.get<sb::RigidBody>());
  }

  // Ragdolls from makeRagdoll bear the same name as washed copies, so only spawnedFrom tells the
  // two apart.
  std::vector<sb::Object*> washed() const {
    std::vector<sb::Object*> out;
    for (sb::Object* o : scene.roots())
      if (o->name() == "Stick(Clone)" && !o->destroyPending() && o->spawnedFrom() == &stickTemplate) out.push_back(o);
    return out;
  }
};

TEST_F(WashTest, SwallowsTheDraggedRagdollAndThrowsOutALimpCopy) {
  stick& s = dragged(4);
  sb::Object& grabbed = part(s, 4);
  // The plain references s and grabbed must not be used once the ragdoll is destroyed; the Ref can
  // still be asked whether it exists.
  sb::Ref<sb::Object> root = &s.object();
  machine.onCollisionEnter(touching(part(s, 7)));  // any part of the dragged ragdoll
  EXPECT_TRUE(machine.washGo);
  EXPECT_EQ(machine.stickCopy.get(), &stickTemplate);
  EXPECT_FALSE(grabbed.get<stickPress>()->press);
  EXPECT_FALSE(d.pressedInst);
  EXPECT_EQ(anchor.get<sb::HingeJoint>()->connectedBody(), nullptr) << "the pointer lets go";
  frames(1);
  EXPECT_FALSE(root) << "swallowed";

  frames(73);  // 1.48 s after the swallow
  EXPECT_TRUE(washed().empty());
  EXPECT_TRUE(machine.washGo);
  // The wash is due between 74 frames (1.48 s) and 76 frames (1.52 s), so the probes enclose the
  // moment the copy comes out.
  const std::uint64_t before = probe();
  frames(2);
  ASSERT_EQ(washed().size(), 1u);
  EXPECT_FALSE(machine.washGo) << "idle again";
  // Two sounds take the serials before + 1 and before + 2, which leaves before + 3 for the second
  // probe.
  EXPECT_EQ(probe(), before + 3) << "a scream and the machine's own sound";
  sb::Object& copy = *washed()[0];
  stick& out = *copy.get<stick>();
  EXPECT_FALSE(out.stay) << "limp";
  EXPECT_EQ(out.myCopy.get(), &stickTemplate);
  EXPECT_TRUE(copy.get<sb::SoundPlayer>()->isPlaying());
  ASSERT_FALSE(d.globalList.empty());
  EXPECT_EQ(d.globalList.back().get(), &copy) << "delete-all takes it";
  // Spawned 1.5 above the machine and thrown up and to one side by its head.
  frames(1);
  const sb::Vec2 head = copy.child(0)->get<sb::RigidBody>()->velocity();
  EXPECT_NEAR(copy.transform().position().y, -2 + 1.5f, 0.05f);
  EXPECT_NEAR(copy.transform().position().x, 10, 0.8f);
  EXPECT_GT(head.y, 0);
  // The side is left open, so only the size of the sideways speed is checked.
  EXPECT_GT(std::abs(head.x), 0);

  // Idle, it takes the washed ragdoll back in.
  drag(out, 0);
  machine.onCollisionEnter(touching(*copy.child(0)));
  EXPECT_TRUE(machine.washGo);
}

// Every case starts from a drag the machine would accept and spoils one condition, so a refusal
// points to that condition.
TEST_F(WashTest, TakesNothingButTheDraggedRagdollWhileIdleAndLoose) {
  struct Case {
    const char* what;
    // The lambdas capture nothing and so convert to a plain function pointer; the running test is
    // passed in as an argument instead.
    void (*setUp)(WashTest&, stick& draggedOne);
    bool touchOther;  // a ragdoll other than the dragged one touches the machine
  };
  const Case cases[] = {
      {"another ragdoll falls in", [](WashTest&, stick&) {}, true},
      {"the machine is held", [](WashTest& t, stick&) { t.machine.object().get<stickPress>()->press = true; }, false},
      {"the machine is busy", [](WashTest& t, stick&) { t.machine.washGo = true; }, false},
      {"nothing is dragged", [](WashTest& t, stick&) { t.d.pressedInst = nullptr; }, false},
      {"a dragged crate", [](WashTest& t, stick&) { t.d.pressedInst = &t.makeItem("crate", "Untagged"); }, false},
      {"no template to re-create it from", [](WashTest&, stick& s) { s.myCopy = nullptr; }, false},
      {"its copy is itself", [](WashTest&, stick& s) { s.myCopy = &s.object(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The held and busy cases leave their flags set, which would make later cases pass for the
    // wrong reason.
    machine.washGo = false;
    machine.object().get<stickPress>()->press = false;
    stick& s = dragged();
    stick& other = makeRagdoll({3, 0});
    // With a valid template, the other ragdoll can be refused only because it is not the one being
    // dragged.
    other.myCopy = &stickTemplate;
    c.setUp(*this, s);
    // The busy case sets washGo before the touch, so the check is for no change rather than for
    // false.
    const bool wasBusy = machine.washGo;
    machine.onCollisionEnter(touching(part(c.touchOther ? other : s, 2)));
    EXPECT_EQ(machine.washGo, wasBusy);
    frames(1);
    EXPECT_FALSE(s.object().destroyPending());
    EXPECT_FALSE(other.object().destroyPending());
    // Both ragdolls remain and no copy has joined them.
    EXPECT_EQ(countRoots("Stick(Clone)"), 2);
    scene.destroy(&s.object());
    scene.destroy(&other.object());
    frames(1);
  }
}

TEST_F(WashTest, AWashWhoseTemplateVanishedEndsIdleWithNothingThrownOut) {
  stick& s = dragged();
  machine.onCollisionEnter(touching(part(s, 1)));
  ASSERT_TRUE(machine.washGo);
  scene.destroy(&stickTemplate);
  // 80 frames are 1.6 s, past the end of the wash, so the machine has had to finish without a
  // template to spawn from.
  frames(80);
  EXPECT_FALSE(machine.washGo);
  EXPECT_EQ(countRoots("Stick(Clone)"), 0);
}

}  // namespace
