#include <gtest/gtest.h>

#include "Probe.h"
#include "common/LogCapture.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

using namespace sb;
using sbtest::Probe;

namespace {

struct SpawnTest : ::testing::Test {
  Scene scene{"Test"};
  // The journal outlives a single test, so it is emptied here; otherwise entries from an earlier
  // test would break the exact comparisons below.
  void SetUp() override { sbtest::journal().clear(); }
};

TEST_F(SpawnTest, CopyIsNamedWithCloneAndChildrenKeepTheirNames) {
  Object& tmpl = scene.createTemplate("bomb1");
  scene.createObject("Head", &tmpl);
  scene.createObject("Body", &tmpl);
  Object* copy = scene.spawn(&tmpl, {2, 3}, 45);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "bomb1(Clone)");
  ASSERT_EQ(copy->childCount(), 2);
  EXPECT_EQ(copy->child(0)->name(), "Head");
  EXPECT_EQ(copy->child(1)->name(), "Body");
  EXPECT_FLOAT_EQ(copy->transform().position().x, 2);
  EXPECT_FLOAT_EQ(copy->transform().position().y, 3);
  EXPECT_FLOAT_EQ(copy->transform().rotation(), 45);
  // A copy of a copy gets a second suffix, as the game's names expect.
  EXPECT_EQ(scene.spawn(copy)->name(), "bomb1(Clone)(Clone)");
}

TEST_F(SpawnTest, ReferencesInsideTheTreePointIntoTheCopyAndOutsideOnesStay) {
  Object& outside = scene.createObject("Outside");
  Object& tmpl = scene.createTemplate("Stick");
  Object& arm = scene.createObject("Arm", &tmpl);
  Object& leg = scene.createObject("Leg", &tmpl);
  auto& armProbe = sbtest::addProbe(arm, "arm");
  auto& legProbe = sbtest::addProbe(leg, "leg");
  armProbe.target = &tmpl;           // a part naming its ragdoll root
  armProbe.buddy = &legProbe;        // a component inside the tree
  // The list holds one entry of each kind: inside the tree, outside it, and null. Each is handled
  // separately, and the null must keep its slot so that the copy's list still has three entries.
  armProbe.list = {&leg, &outside, nullptr};
  legProbe.target = &outside;        // outside the tree: kept
  armProbe.speed = 7;

  Object* copy = scene.spawn(&tmpl, {0, 0}, 0);
  // Children keep their creation order in the copy, so child 0 is the arm and child 1 the leg.
  auto* a = copy->child(0)->get<Probe>();
  auto* l = copy->child(1)->get<Probe>();
  ASSERT_TRUE(a && l);
  EXPECT_EQ(a->target.get(), copy);
  EXPECT_EQ(a->buddy.get(), l);
  ASSERT_EQ(a->list.size(), 3u);
  EXPECT_EQ(a->list[0].get(), copy->child(1));
  EXPECT_EQ(a->list[1].get(), &outside);
  EXPECT_FALSE(a->list[2]);
  EXPECT_EQ(l->target.get(), &outside);
  EXPECT_FLOAT_EQ(a->speed, 7);
  EXPECT_EQ(a->label, "arm");
}

TEST_F(SpawnTest, CopyRootRemembersWhatItWasCopiedFrom) {
  Object& tmpl = scene.createTemplate("Stick");
  Object& arm = scene.createObject("Arm", &tmpl);
  Object* copy = scene.spawn(&tmpl, {0, 0}, 0);
  EXPECT_EQ(copy->spawnedFrom(), &tmpl);
  EXPECT_EQ(copy->child(0)->spawnedFrom(), nullptr) << "only the root records it";
  EXPECT_EQ(tmpl.spawnedFrom(), nullptr);
  EXPECT_EQ(arm.spawnedFrom(), nullptr);
  Object* second = scene.spawn(copy);
  // The link names the direct source: a copy of a copy points to the first copy, not to the
  // template.
  EXPECT_EQ(second->spawnedFrom(), copy);
  scene.destroy(copy);
  scene.frame(0.02f);
  EXPECT_EQ(second->spawnedFrom(), nullptr) << "a gone original reads as none";
}

TEST_F(SpawnTest, CopyStartsAsTheTemplateLeftItAndWakesOnlyWhenActivated) {
  Object& tmpl = scene.createTemplate("gun");
  sbtest::addProbe(tmpl, "root");
  Object& flash = scene.createObject("Flash", &tmpl);
  // Flash is switched off by its own flag, apart from its parent's. The copy keeps both flags, so
  // activating its root later must not wake Flash.
  flash.setActive(false);
  sbtest::addProbe(flash, "flash");
  tmpl.setActive(false);
  EXPECT_TRUE(sbtest::journal().empty()) << "templates never wake";

  Object* copy = scene.spawn(&tmpl, {0, 0}, 0);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(sbtest::journal().empty());
  copy->setActive(true);
  // The whole journal is compared, which proves both the order, awake before enable, and that
  // nothing from Flash was recorded.
  EXPECT_EQ(sbtest::journal(), (std::vector<std::string>{"awake root", "enable root"}));
  EXPECT_FALSE(copy->child(0)->activeInHierarchy());
  copy->child(0)->setActive(true);
  EXPECT_EQ(sbtest::journal().back(), "enable flash");
}

// Journals each hook with the name its object's root has at that moment.
class RootNameProbe : public Component {
 public:
  static constexpr const char* kTypeName = "RootNameProbe";
  static void reflect(Fields<RootNameProbe>&) {}
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }

 private:
  void note(const char* hook) {
    const Object* root = &object();
    while (root->parent()) root = root->parent();
    sbtest::journal().push_back(std::string(hook) + " " + object().name() + " in " + root->name());
  }
};

TEST_F(SpawnTest, HeldCopyWakesOnlyWhenLetGoAndUnderTheNameItWasGiven) {
  Object& tmpl = scene.createTemplate("bomb1");
  tmpl.add<RootNameProbe>();
  Object& fuse = scene.createObject("Fuse", &tmpl);
  fuse.add<RootNameProbe>();
  Object& spare = scene.createObject("Spare", &tmpl);
  spare.setActive(false);
  spare.add<RootNameProbe>();

  Object* copy = scene.spawn(&tmpl, {1, 2}, 0, Scene::Activation::Held);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(sbtest::journal().empty()) << "nothing in a held copy wakes";
  EXPECT_TRUE(scene.isHeld(*copy));
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(copy->child(0)->activeSelf()) << "below the root the template's flags stand";
  EXPECT_FALSE(copy->child(1)->activeSelf());
  copy->setName("Renamed");
  scene.release(*copy);
  EXPECT_FALSE(scene.isHeld(*copy));
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(sbtest::journal(), (std::vector<std::string>{"awake Renamed in Renamed", "enable Renamed in Renamed",
                                                          "awake Fuse in Renamed", "enable Fuse in Renamed"}));
  scene.frame(0.02f);  // nothing is held any more

  // Let go switched off, as a save restores an item it kept switched off: still nothing wakes.
  sbtest::journal().clear();
  Object* off = scene.spawn(&tmpl, Scene::Activation::Held);
  scene.release(*off, false);
  EXPECT_FALSE(off->activeSelf());
  EXPECT_TRUE(sbtest::journal().empty());

  // Switched on now, a copy wakes inside spawn under the name spawn gave it.
  Object* now = scene.spawn(&tmpl, {0, 0}, 0);
  ASSERT_NE(now, nullptr);
  ASSERT_FALSE(sbtest::journal().empty());
  EXPECT_EQ(sbtest::journal().front(), "awake bomb1(Clone) in bomb1(Clone)");
}

TEST_F(SpawnTest, HeldCopyDestroyedBeforeItIsLetGoNeverWakes) {
  Object& tmpl = scene.createTemplate("crate");
  tmpl.add<RootNameProbe>();
  Object* copy = scene.spawn(&tmpl, {0, 0}, 0, Scene::Activation::Held);
  ASSERT_NE(copy, nullptr);
  scene.destroy(copy);
  scene.frame(0.02f);
  EXPECT_TRUE(sbtest::journal().empty());
}

TEST_F(SpawnTest, MissingTemplateGivesNone) {
  // Three kinds of missing template are tried: an empty Ref, a plain null pointer, and a Ref whose
  // object has since been destroyed.
  Ref<Object> none;
  EXPECT_EQ(scene.spawn(none, {0, 0}, 0), nullptr);
  EXPECT_EQ(scene.spawn(nullptr), nullptr);
  Object& gone = scene.createTemplate("gone");
  Ref<Object> stale = &gone;
  scene.destroy(&gone);
  scene.frame(0.02f);
  EXPECT_EQ(scene.spawn(stale, {0, 0}, 0), nullptr);
}

TEST_F(SpawnTest, TemplatesAreNotFoundByTag) {
  Object& tmpl = scene.createTemplate("Stick");
  tmpl.setTag("stick");
  EXPECT_TRUE(scene.findWithTag("stick").empty());
  Object* copy = scene.spawn(&tmpl, {0, 0}, 0);
  // The copy inherits the tag and is the sole match, so the template stays hidden even after it
  // has been spawned from.
  EXPECT_EQ(scene.findWithTag("stick"), std::vector<Object*>{copy});
}

// Wakes by making a copy of its template: two such templates naming each other (or one naming
// itself) would recurse until the stack ran out.
class Breeder : public Component {
 public:
  static constexpr const char* kTypeName = "Breeder";
  Ref<Object> next;
  static int made;
  static void reflect(Fields<Breeder>& f) { f.add("next", &Breeder::next); }
  void awake() override {
    // An empty next or a refused spawn gives null, which ends the chain here without counting
    // anything.
    if (Object* copy = scene().spawn(next, {0, 0}, 0)) {
      ++made;
      copy->setActive(true);
    }
  }
};
int Breeder::made = 0;

TEST_F(SpawnTest, TemplatesSpawningEachOtherAsTheyWakeStopWithAContentError) {
  sbtest::LogCapture log;
  Object& a = scene.createTemplate("a");
  Object& b = scene.createTemplate("b");
  a.add<Breeder>().next = &b;
  b.add<Breeder>().next = &a;
  // The counter is static and would carry over when the test is repeated in one process.
  Breeder::made = 0;
  // The error count is a running total, so only the difference across the spawn says anything
  // about this chain.
  const auto errorsBefore = contentErrorCount();
  Object* copy = scene.spawn(&a, {0, 0}, 0);
  ASSERT_NE(copy, nullptr);
  copy->setActive(true);
  EXPECT_GT(Breeder::made, 1);
  // More than one copy shows that the templates really did spawn each other; staying under the
  // depth limit shows that the chain was cut. Just one error may be reported, however many levels
  // unwind.
  EXPECT_LT(Breeder::made, Scene::kMaxSpawnDepth);
  EXPECT_EQ(contentErrorCount() - errorsBefore, 1u);
  // Which template is named depends on whose turn it was when the chain was stopped, so either is
  // accepted.
  EXPECT_TRUE(log.has({"'a'", "cycle"}) || log.has({"'b'", "cycle"}));
  // Spawning works again once the chain has unwound.
  EXPECT_NE(scene.spawn(&b, {0, 0}, 0), nullptr);
}

}  // namespace
