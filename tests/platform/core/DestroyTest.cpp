/*
 * Checks that a destroy request takes effect at the end of a frame and that Refs to what was
 * removed then read as none. The tests build objects in a Scene, call destroy, let frame() carry
 * the request out, and then ask Refs, the scene or the probe journal for the result. The journal
 * is one list that outlives a test, so the fixture clears it before each.
 */
#include <gtest/gtest.h>

#include "Probe.h"

using namespace sb;
using sbtest::Probe;

namespace {

struct DestroyTest : ::testing::Test {
  Scene scene{"Test"};
  void SetUp() override { sbtest::journal().clear(); }
  // Matches whole entries, so the label has to be given in full, as in "destroy part".
  int count(const std::string& entry) {
    return static_cast<int>(std::count(sbtest::journal().begin(), sbtest::journal().end(), entry));
  }
};

TEST_F(DestroyTest, ObjectLeavesAtTheEndOfTheFrameWithItsChildren) {
  Object& root = scene.createObject("root");
  Object& kid = scene.createObject("kid", &root);
  // The Refs are taken while both objects live; after the frame root and kid refer to removed
  // objects, so only the Refs may be asked.
  Ref<Object> r = &root, k = &kid;
  scene.destroy(&root);
  EXPECT_TRUE(r) << "still there until the frame ends";
  scene.frame(0.02f);
  EXPECT_FALSE(r);
  EXPECT_FALSE(k);
}

TEST_F(DestroyTest, DestroyedObjectsReadAsNoneInsideLists) {
  std::vector<Ref<Object>> list;
  for (int i = 0; i < 4; ++i) list.push_back(&scene.createObject("o" + std::to_string(i)));
  scene.destroy(list[1].get());
  scene.destroy(list[3].get());
  scene.frame(0.02f);
  std::vector<bool> alive;
  for (auto& r : list) alive.push_back(static_cast<bool>(r));
  EXPECT_EQ(alive, (std::vector<bool>{true, false, true, false}));
  // A new object reusing the freed slot does not revive an old Ref.
  scene.createObject("reuse");
  EXPECT_FALSE(list[1]);
  EXPECT_EQ(list[1].get(), nullptr);
}

TEST_F(DestroyTest, OnDestroyRunsFirstAndMayDestroyAnotherObject) {
  Object& part = scene.createObject("part");
  Object& father = scene.createObject("father");
  Object& grandfather = scene.createObject("grandfather");
  sbtest::addProbe(part, "part").target = &father;
  sbtest::addProbe(father, "father").target = &grandfather;
  sbtest::addProbe(grandfather, "grandfather");
  Ref<Object> f = &father, g = &grandfather;
  scene.frame(0.02f);
  sbtest::journal().clear();
  scene.destroy(&part);
  // One frame must carry the whole chain: part's onDestroy asks for father and father's onDestroy
  // asks for grandfather, so requests made during removal are still handled in the same frame.
  scene.frame(0.02f);
  EXPECT_FALSE(f);
  EXPECT_FALSE(g);
  EXPECT_EQ(count("destroy part"), 1);
  EXPECT_EQ(count("destroy father"), 1);
  EXPECT_EQ(count("destroy grandfather"), 1);
  // onDisable comes before onDestroy for each.
  auto& j = sbtest::journal();
  // If onDisable never ran, the first find gives j.end(), which is not less than the other
  // position, so a missing entry fails too.
  EXPECT_LT(std::find(j.begin(), j.end(), "disable part"), std::find(j.begin(), j.end(), "destroy part"));
}

TEST_F(DestroyTest, DestroyingTwiceOrCircularlyIsHarmless) {
  Object& a = scene.createObject("a");
  Object& b = scene.createObject("b");
  sbtest::addProbe(a, "a").target = &b;
  sbtest::addProbe(b, "b").target = &a;
  // The request for a is made three times here, and b's onDestroy asks for it once more while a is
  // already going.
  scene.destroy(&a);
  scene.destroy(&a);
  scene.destroy(&a, 1.0f);
  scene.frame(0.02f);
  EXPECT_EQ(count("destroy a"), 1);
  EXPECT_EQ(count("destroy b"), 1);
  EXPECT_EQ(scene.objectCount(), 0u);
  scene.frame(2.0f);  // the delayed request for a is dropped quietly
}

TEST_F(DestroyTest, DelayCountsGameTime) {
  struct Case {
    float delay, timeScale;
    int framesAlive;  // frames of 0.1 s real time after which it is still there
  };
  // Only frames that leave the object alive are counted. In slow motion 0.35 / 0.025 = 14, so it
  // goes in frame 14 and 13 are counted.
  const Case cases[] = {
      {0.0f, 1.0f, 0},    // zero: end of this frame
      {-1.0f, 1.0f, 0},   // negative: the same
      {0.35f, 1.0f, 3},   // gone in frame 4, when 0.4 s have passed
      {0.35f, 0.25f, 13}, // slow motion: 0.025 s of game time per frame
  };
  for (const Case& c : cases) {
    Scene s("Delay");
    s.time().setTimeScale(c.timeScale);
    Object& o = s.createObject("o");
    Ref<Object> r = &o;
    s.destroy(&o, c.delay);
    int frames = 0;
    while (true) {
      s.frame(0.1f);
      if (!r) break;
      ++frames;
      // Ends the loop if the object never goes.
      ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(frames, c.framesAlive) << "delay " << c.delay << " scale " << c.timeScale;
  }
}

TEST_F(DestroyTest, LoneComponentGoesAndItsRefReadsNone) {
  Object& o = scene.createObject("o");
  auto& p = sbtest::addProbe(o, "p");
  Ref<Probe> rp = &p;
  scene.destroy(&p);
  scene.frame(0.02f);
  EXPECT_FALSE(rp);
  // The object itself must outlive its component, since it is still asked here.
  EXPECT_EQ(o.get<Probe>(), nullptr);
  EXPECT_EQ(count("destroy p"), 1);
}

TEST_F(DestroyTest, DestroyedObjectLeavesTheTagIndexAndItsParent) {
  Object& root = scene.createObject("root");
  Object& a = scene.createObject("a", &root);
  Object& b = scene.createObject("b", &root);
  a.setTag("telo1");
  b.setTag("telo1");
  scene.destroy(&a);
  scene.frame(0.02f);
  EXPECT_EQ(scene.findWithTag("telo1"), std::vector<Object*>{&b});
  EXPECT_EQ(root.childCount(), 1);
  // The remaining sibling moves up, so b is now child 0.
  EXPECT_EQ(root.child(0), &b);
}

}  // namespace
