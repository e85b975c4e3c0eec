/*
 * Checks that handles and Refs stop resolving once their target is gone, even after its slot has a
 * new owner. A handle pairs a slot with a generation, and the registry resolves it only if
 * generation and kind both match. The first test uses a Registry alone, the others go through
 * scenes, each with a registry of its own.
 */
#include <gtest/gtest.h>

#include <set>

#include "Probe.h"

using namespace sb;
using sbtest::Probe;

namespace {

TEST(RegistryTest, AFreedSlotComesBackWithANewGenerationAndOldHandlesReadNone) {
  Registry registry;
  // Plain ints will do as entries, since only their addresses are compared.
  int first = 0, second = 0;
  const Handle old = registry.add(&first, HandleKind::Object);
  registry.remove(old);
  const Handle reused = registry.add(&second, HandleKind::Object);
  EXPECT_EQ(reused.slot, old.slot);
  EXPECT_NE(reused.generation, old.generation);
  EXPECT_EQ(registry.resolve(old, HandleKind::Object), nullptr);
  EXPECT_EQ(registry.resolve(reused, HandleKind::Object), &second);

  registry.remove(old);  // a stale handle must not free the slot's new owner
  EXPECT_EQ(registry.resolve(reused, HandleKind::Object), &second);
  EXPECT_EQ(registry.resolve(reused, HandleKind::Component), nullptr) << "an object is not a component";
  EXPECT_EQ(registry.liveCount(), 1u);
}

TEST(RegistryTest, SlotsOfDestroyedThingsAreReusedWithoutRevivingTheirRefs) {
  Scene scene("Test");
  Object& crate = scene.createObject("crate");
  Ref<Object> crateRef = &crate;
  Ref<Probe> probeRef = &crate.add<Probe>();
  // Kept as a set, because the order in which freed slots are handed out again does not matter.
  const std::set<std::uint32_t> freed = {crateRef.handle().slot, probeRef.handle().slot};
  const std::size_t live = scene.registry().liveCount();
  scene.destroy(&crate);
  scene.frame(0.02f);
  // Two fewer: the object and its probe.
  EXPECT_EQ(scene.registry().liveCount(), live - 2);

  // The two freed slots go to the next object and component, whichever kind had them before.
  Object& ball = scene.createObject("ball");
  auto& ballProbe = ball.add<Probe>();
  EXPECT_EQ((std::set<std::uint32_t>{ball.handle().slot, ballProbe.handle().slot}), freed);
  EXPECT_FALSE(crateRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(Ref<Object>(&ball).get(), &ball);
  EXPECT_EQ(Ref<Probe>(&ballProbe).get(), &ballProbe);
}

TEST(RegistryTest, EachSceneResolvesOnlyItsOwnThings) {
  Scene a("A"), b("B");
  Object& inA = a.createObject("first");
  Object& inB = b.createObject("first");
  // Equal slots give the test its point: a lookup in the wrong scene would find a living object
  // instead of nothing.
  ASSERT_EQ(inA.handle().slot, inB.handle().slot) << "both scenes start their tables alike";
  Ref<Object> refA = &inA, refB = &inB;
  EXPECT_EQ(refA.get(), &inA);
  EXPECT_EQ(refB.get(), &inB);
  EXPECT_FALSE(refA == refB);
  a.destroy(&inA);
  a.frame(0.02f);
  EXPECT_FALSE(refA);
  EXPECT_EQ(refB.get(), &inB);
}

TEST(RefDeathTest, ReachingThroughADeadRefStopsDebugBuilds) {
#ifdef NDEBUG
  // Skipping also leaves the test, so nothing below runs in release builds.
  GTEST_SKIP() << "the check is for debug builds";
#endif
  Scene scene("Test");
  Ref<Object> crate = &scene.createObject("crate");
  scene.destroy(crate.get());
  scene.frame(0.02f);
  // The statement runs in a child process, so the test itself survives and can go on to the Ref
  // that was never set.
  EXPECT_DEATH((void)crate->name(), "Ref dereferenced");
  Ref<Object> none;
  EXPECT_DEATH((void)(*none).name(), "Ref dereferenced");
}

}  // namespace
