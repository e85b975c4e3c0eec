/*
 * Checks what one Scene::frame runs and in which order: starts, fixed steps, updates and the
 * phases of the scene's systems. Probes and system recorders write each call into a journal, while
 * Clock keeps the delta times it saw, and the tests compare these with what is expected. Both
 * journals outlive a test, so they are cleared before the part that is measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"

using namespace sb;
using sbtest::Probe;

namespace {

// deltaTime() answers differently depending on the callback that asks, so it is sampled in both.
struct Clock : Component {
  static constexpr const char* kTypeName = "Clock";
  float seenFixed = 0, seenUpdate = 0;
  void fixedUpdate() override { seenFixed = scene().time().deltaTime(); }
  void update() override { seenUpdate = scene().time().deltaTime(); }
};

struct FrameTest : ::testing::Test {
  Scene scene{"Test"};
  void SetUp() override { sbtest::journal().clear(); }
};

TEST_F(FrameTest, StartRunsBeforeTheFirstUpdateAndUpdatesFollowCreationOrder) {
  Object& late = scene.createObject("late");
  // Switched off before the probe is added, so the probe does not wake yet and the first frame
  // starts only B and C.
  late.setActive(false);
  sbtest::addProbe(late, "A");
  sbtest::addProbe(scene.createObject("b"), "B");
  sbtest::addProbe(scene.createObject("c"), "C");
  scene.frame(0.02f);
  late.setActive(true);  // woken late, yet it is older than B and C
  sbtest::journal().clear();
  scene.frame(0.02f);
  scene.frame(0.02f);
  std::vector<std::string> updates;
  for (auto& e : sbtest::journal())
    if (e.rfind("update", 0) == 0 || e.rfind("start", 0) == 0) updates.push_back(e);
  // "start A" stands only in the first of the two frames, and A updates ahead of B and C because
  // creation order counts, not the order of waking.
  EXPECT_EQ(updates, (std::vector<std::string>{"start A", "update A", "update B", "update C", "update A",
                                               "update B", "update C"}));
}

TEST_F(FrameTest, ComponentMadeDuringAFrameStartsTheNextOneBeforeItsFirstFixedUpdate) {
  scene.frame(0.02f);
  sbtest::addProbe(scene.createObject("new"), "N");
  // Adding to an active object wakes and enables the probe at once; start waits for the next
  // frame.
  EXPECT_EQ(sbtest::journal(), (std::vector<std::string>{"awake N", "enable N"}));
  scene.frame(0.02f);
  EXPECT_EQ(sbtest::journal(),
            (std::vector<std::string>{"awake N", "enable N", "start N", "fixed N", "update N"}));
}

TEST_F(FrameTest, FixedStepsFollowScaledTimeAndTheCap) {
  struct Case {
    float frame, scale, fixedDt;
    int steps;
    // 0 sets no limit on steps: the one second hitch then still runs 16, as 1/3 s / 0.02 s = 16.67
    // is rounded down.
    int maxSteps = 0;
  };
  const Case cases[] = {
      {0.02f, 1, 0.02f, 1},     {0.05f, 1, 0.02f, 2},    // 0.01 carried to the next frame
      {0.02f, 0.25f, 0.005f, 1},                          // slow motion keeps one step per frame
      {0.02f, 0.25f, 0.02f, 0},                           // slow without a smaller step: none yet
      {1.0f, 1, 0.02f, 16},                               // a hitch is capped at 1/3 s
      {1.0f, 1, 0.02f, 3, 3},                             // and at the steps a frame may run
      {0.05f, 1, 0.02f, 2, 3},                            // a frame within them runs them all
  };
  for (const Case& c : cases) {
    Scene s("Fixed");
    sbtest::journal().clear();
    s.time().setTimeScale(c.scale);
    s.time().setFixedDeltaTime(c.fixedDt);
    s.time().setMaxStepsPerFrame(c.maxSteps);
    sbtest::addProbe(s.createObject("p"), "p");
    // A frame of no time also runs no fixed step, so the measured frame begins with no time
    // carried over.
    s.frame(0.0f);  // starts the probe
    sbtest::journal().clear();
    s.frame(c.frame);
    int steps = static_cast<int>(std::count(sbtest::journal().begin(), sbtest::journal().end(), "fixed p"));
    EXPECT_EQ(steps, c.steps) << "frame " << c.frame << " scale " << c.scale;
    EXPECT_EQ(s.time().stepsLastFrame(), c.steps);
    if (c.maxSteps > 0 && c.steps == c.maxSteps) {
      // The dropped time is gone: the next short frame runs no catch-up steps.
      sbtest::journal().clear();
      // 0.001 s is far less than a step of 0.02 s, so a step here could only come from time kept
      // from the hitch, where 3 steps ran out of the 16 that had room.
      s.frame(0.001f);
      EXPECT_EQ(std::count(sbtest::journal().begin(), sbtest::journal().end(), "fixed p"), 0);
    }
  }
}

TEST_F(FrameTest, DeltaTimeIsScaledAndTheFixedStepInsideFixedUpdate) {
  auto& clock = scene.createObject("c").add<Clock>();
  scene.time().setTimeScale(0.25f);
  scene.time().setFixedDeltaTime(0.005f);
  scene.frame(0.0f);
  // 0.04 s of real time at scale 0.25 is 0.01 s of game time. update sees all of it, while
  // fixedUpdate sees its own step of 0.005 s.
  scene.frame(0.04f);
  EXPECT_FLOAT_EQ(clock.seenUpdate, 0.01f);
  EXPECT_FLOAT_EQ(clock.seenFixed, 0.005f);
  EXPECT_NEAR(scene.time().time(), 0.01, 1e-6);
}

TEST_F(FrameTest, DeactivatingDisablesAndReactivatingDoesNotWakeTwice) {
  Object& root = scene.createObject("root");
  Object& kid = scene.createObject("kid", &root);
  sbtest::addProbe(kid, "k");
  // Only the parent is switched off; the child keeps its own setting, so it comes back with the
  // parent. Its probe is disabled and enabled again, but awake stands in the journal once.
  root.setActive(false);
  EXPECT_FALSE(kid.activeInHierarchy());
  root.setActive(true);
  EXPECT_EQ(sbtest::journal(), (std::vector<std::string>{"awake k", "enable k", "disable k", "enable k"}));
  // No frame has run yet, so the probe has not started; a start or update in the next frame would
  // stand after "disable k".
  kid.get<Probe>()->setEnabled(false);
  scene.frame(0.02f);
  EXPECT_EQ(sbtest::journal().back(), "disable k") << "a disabled component neither starts nor updates";
}

TEST_F(FrameTest, FindWithTagSeesOnlyActiveObjectsInTagOrder) {
  Object& a = scene.createObject("a");
  Object& b = scene.createObject("b");
  Object& c = scene.createObject("c");
  // Tagged in the order c, a, b, unlike the creation order, so the result shows which of the two
  // the search follows.
  c.setTag("telo1");
  a.setTag("telo1");
  b.setTag("telo1");
  b.setActive(false);
  EXPECT_EQ(scene.findWithTag("telo1"), (std::vector<Object*>{&c, &a}));
  // A new tag takes the object out of the list of the old one.
  a.setTag("glava");
  EXPECT_EQ(scene.findWithTag("telo1"), std::vector<Object*>{&c});
  EXPECT_EQ(scene.findWithTag("Telo1"), std::vector<Object*>{}) << "tags compare case-sensitively";
}

}  // namespace

namespace {

// Systems that write each phase they run into one journal, at the place given.
std::vector<std::string> systemJournal;
template <int Place>
struct Recorder : sb::SceneSystem {
  // Each Place makes a type of its own, which lets a scene hold several recorders and find each by
  // its type.
  static constexpr sb::FramePlace kPlace = sb::FramePlace{Place};
  explicit Recorder(sb::Scene&) {}
  void note(const char* phase) { systemJournal.push_back(phase + std::to_string(Place)); }
  void beginFrame(sb::Scene&) override { note("begin "); }
  void physicsStep(sb::Scene&, float) override { note("step "); }
  void afterFixedSteps(sb::Scene&) override { note("after "); }
  void draw(sb::Scene&) override { note("draw "); }
};

TEST(SceneSystems, EveryPhaseRunsTheSystemsByTheirPlacesWhateverTheOrderOfAdding) {
  sb::Scene scene("Systems");
  // Added as 30, 10, 20, so running them in the order of adding would give a different journal.
  auto& late = scene.addSystem<Recorder<30>>();
  auto& early = scene.addSystem<Recorder<10>>();
  auto& middle = scene.addSystem<Recorder<20>>();
  EXPECT_EQ(scene.systems(), (std::vector<const sb::SceneSystem*>{&early, &middle, &late}));
  systemJournal.clear();
  scene.frame(0.02f);  // one fixed step
  EXPECT_EQ(systemJournal, (std::vector<std::string>{"begin 10", "begin 20", "begin 30", "step 10", "step 20",
                                                     "step 30", "after 10", "after 20", "after 30", "draw 10",
                                                     "draw 20", "draw 30"}));
  EXPECT_EQ(&scene.system<Recorder<20>>(), &middle);
  // findSystem gives null for a type that was not added, whereas system gives a reference and so
  // is asked only for one that was.
  EXPECT_EQ(scene.findSystem<Recorder<40>>(), nullptr);
}

}  // namespace
