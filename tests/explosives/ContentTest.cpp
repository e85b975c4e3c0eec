#include <filesystem>
#include <string>

#include "ExplosivesFixture.h"
#include "explosives/ExplosionFlash.h"
#include "explosives/ExplosiveComponents.h"
#include "explosives/bure1.h"
#include "game/ComponentTypes.h"
#include "platform/content/AssetNames.h"
#include "platform/content/ContentLoader.h"
#include "sandbox/stickPress.h"

namespace {

// The explosives' templates as the game loads them, checked against the content's sprites and
// sounds, and then set off in a scene.
struct ExplosivesContentTest : sbtest::ExplosivesFixture {
  sb::AssetNames assets = sb::AssetNames::scan(STICKBOX_CONTENT_DIR);
  sb::ContentLoader loader{scene};

  void SetUp() override {
    game::registerAllComponents();
    explosives::registerExplosiveComponents();
    loader.checkAssets(&assets);
    const std::filesystem::path dir = std::filesystem::path(STICKBOX_CONTENT_DIR) / "templates" / "explosives";
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().extension() == ".json") loader.addTemplateFile(e.path().string());
    ASSERT_TRUE(loader.finish());
  }
  sb::Object* spawn(const char* name, sb::Vec2 at) {
    sb::Object* copy = scene.spawn(loader.findTemplate(name), at, 0);
    if (copy) copy->setActive(true);
    return copy;
  }
};

TEST_F(ExplosivesContentTest, EveryItemIsPressableAndEveryBarrelIsWired) {
  for (const char* item : {"oilBure", "fuel", "bure2", "bureSmoke", "fire1", "petarda1", "petarda2"}) {
    const sb::Object* t = loader.findTemplate(item);
    // The assertion stops the test on a missing template, because the lines below dereference it.
    // It also covers the barrel loop, whose three names all appear in this list.
    ASSERT_NE(t, nullptr) << item;
    EXPECT_NE(t->get<sb::RigidBody>(), nullptr) << item;
    EXPECT_NE(t->get<sb::Collider>(), nullptr) << item;
    EXPECT_NE(t->get<sb::SpriteRenderer>(), nullptr) << item;
    EXPECT_NE(t->get<stickPress>(), nullptr) << item;
  }
  for (const char* name : {"oilBure", "fuel", "bure2"}) {
    const auto* b = loader.findTemplate(name)->get<bureExplode>();
    ASSERT_NE(b, nullptr) << name;
    // The barrel must point at the sound player on its own template, not at one belonging to
    // another item.
    EXPECT_EQ(b->aSource.get(), loader.findTemplate(name)->get<sb::SoundPlayer>()) << name;
    EXPECT_EQ(b->explosion.get(), loader.findTemplate("explosionFlash")) << name;
    EXPECT_EQ(b->audioClip.name, "explosion") << name;
  }
  const auto* smoking = loader.findTemplate("bureSmoke")->get<bure1>();
  ASSERT_NE(smoking, nullptr);
  EXPECT_EQ(smoking->dim.get(), loader.findTemplate("smokePuff"));
  EXPECT_EQ(smoking->clip.size(), 2u);
}

// Spawned copies carry the chain names: a primed oil barrel sets off the fuel barrel beside it,
// each shows a flash four units wide, and the flashes remove themselves.
TEST_F(ExplosivesContentTest, SpawnedBarrelsChainAndTheirFlashesPlayOut) {
  sb::Object* oil = spawn("oilBure", {0, 0});
  sb::Object* fuel = spawn("fuel", {3, 0});
  ASSERT_EQ(oil->name(), "oilBure(Clone)");
  ASSERT_EQ(fuel->name(), "fuel(Clone)");
  // The barrels are destroyed during the run, so their raw pointers must not be used afterwards.
  // These references turn false once their object is gone, which is what the final checks read.
  sb::Ref<sb::Object> oilRef(oil), fuelRef(fuel);
  // Only the oil barrel is primed by hand. The fuel barrel, three units away, can go off only
  // through the first blast.
  oil->get<bureExplode>()->exp = bureExplode::kPrimed;
  int flashes = 0;
  bool flashScaled = false;
  for (int f = 0; f < 60; ++f) {
    frames(1);
    for (sb::Object* o : scene.roots())
      if (o->name() == "explosionFlash(Clone)" && o->get<ExplosionFlash>()->timer == 0) {
        // A flash is counted only while its timer is still zero, so one that lives for many frames
        // adds one and not one per frame.
        ++flashes;
        flashScaled = o->transform().localScale() == sb::Vec2(4, 4);
      }
  }
  EXPECT_EQ(flashes, 2);
  EXPECT_TRUE(flashScaled);
  EXPECT_FALSE(oilRef);
  EXPECT_FALSE(fuelRef);
  // The first loop covers 60 x 0.02 = 1.2 s. Another 0.6 s gives the later flash time to finish
  // and remove itself.
  frames(30);
  EXPECT_EQ(countNamed("explosionFlash(Clone)"), 0);
}

}  // namespace
