// The weapon templates as the game loads them: every file builds without errors, each item is
// a pressable single piece whose copy name and tag give it the behaviour the tables promise,
// and no bullet starts inside the gun that fires it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/ComponentTypes.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "sandbox/stickPress.h"
#include "weapons/StunSpark.h"
#include "weapons/WeaponTables.h"
#include "weapons/metak1.h"
#include "weapons/puska.h"

namespace {

using weapons::MeleeEffect;

struct WeaponContentTest : ::testing::Test {
  sb::Scene scene{"SampleScene"};
  sb::ContentCatalog catalog;
  sb::ContentLoader loader{scene};

  void SetUp() override {
    game::registerAllComponents();
    catalog.open(STICKBOX_CONTENT_DIR);
    loader.checkAssets(&catalog.assets());
    const std::filesystem::path dir = std::filesystem::path(STICKBOX_CONTENT_DIR) / "templates" / "weapons";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      ASSERT_TRUE(loader.addTemplateFile(entry.path().string())) << entry.path();
    }
    ASSERT_TRUE(loader.finish());
  }

  /// The template, checked to be a pressable single-piece item with a sprite and a voice.
  const sb::Object* item(const std::string& name) {
    // The checks are EXPECTs because googletest's ASSERT macros cannot return from a function that
    // has a result. A missing template comes back as null with its failure already recorded, so
    // callers just skip to the next name.
    const sb::Object* t = loader.findTemplate(name);
    EXPECT_NE(t, nullptr) << name;
    if (!t) return nullptr;
    EXPECT_NE(t->get<sb::RigidBody>(), nullptr) << name;
    EXPECT_NE(t->get<sb::Collider>(), nullptr) << name;
    EXPECT_NE(t->get<sb::SoundPlayer>(), nullptr) << name;
    EXPECT_NE(t->get<puska>(), nullptr) << name;
    const auto* art = t->get<sb::SpriteRenderer>();
    EXPECT_TRUE(art && art->sprite) << name;
    const auto* press = t->get<stickPress>();
    EXPECT_TRUE(press && !press->father) << name << ": pressable, taking nothing with it";
    return t;
  }
};

TEST_F(WeaponContentTest, FirearmsShootTheirOwnBulletsFromOutsideThemselves) {
  for (int i = 1; i <= 9; ++i) {
    const std::string name = "puska" + std::to_string(i);
    SCOPED_TRACE(name);
    const sb::Object* gun = item(name);
    if (!gun) continue;
    EXPECT_EQ(gun->tag(), "gun");
    // The damage is looked up by the name of a spawned copy, so the suffix is added to the
    // template's name, as in puska1(Clone).
    EXPECT_GT(weapons::bulletDamage(name + "(Clone)"), 0);
    EXPECT_TRUE(gun->get<sb::SoundPlayer>()->clip());
    const sb::Object* bullet = gun->get<puska>()->metak.get();
    ASSERT_NE(bullet, nullptr);
    ASSERT_NE(bullet->get<metak1>(), nullptr);
    ASSERT_NE(bullet->get<sb::RigidBody>(), nullptr);
    const auto* bulletShape = bullet->get<sb::Collider>();
    const auto* gunShape = gun->get<sb::Collider>();
    ASSERT_TRUE(bulletShape && gunShape);
    ASSERT_EQ(gunShape->shape(), sb::Collider::Shape::Box);
    // Both edges lie along the x axis of the gun's own frame. With a muzzle at 0.55 and a bullet
    // 0.2 wide, the bullet's back is at 0.45, so the gun's box would have to end before 0.43.
    const float gunFront = gunShape->offset().x + gunShape->size().x / 2;
    const float bulletBack = puska::kMuzzle.x - bulletShape->size().x / 2;
    EXPECT_GT(bulletBack - gunFront, 0.02f) << "the bullet would start inside the gun";
  }
}

TEST_F(WeaponContentTest, HandItemsCarryTheTagAndNameTheirEffectNeeds) {
  struct Case {
    const char* name;
    const char* tag;
    MeleeEffect effect;
  };
  // Tag and name are separate promises: handlampa1 and laser1 carry the noz tag yet have no effect
  // by name. busilica1 is None too, although the drill cuts ragdolls in the melee tests, so its
  // action does not come from this lookup.
  const Case cases[] = {
      {"noz1", "noz", MeleeEffect::Damage},      {"noz2", "noz", MeleeEffect::Damage},
      {"noz3", "noz", MeleeEffect::Damage},      {"noz4", "noz", MeleeEffect::Damage},
      {"noz5", "noz", MeleeEffect::Cut},         {"grabulja1", "noz", MeleeEffect::Damage},
      {"mac1", "noz", MeleeEffect::Damage},      {"baklja1", "noz", MeleeEffect::Damage},
      {"suriken1", "noz", MeleeEffect::Damage},  {"rukaIron1", "noz", MeleeEffect::Damage},
      {"boxer1", "noz", MeleeEffect::Damage},    {"lenjir1", "noz", MeleeEffect::Damage},
      {"sekira1", "noz", MeleeEffect::Damage},   {"asov1", "noz", MeleeEffect::Damage},
      {"soker1", "soker", MeleeEffect::Kill},    {"busilica1", "busilica", MeleeEffect::None},
      {"handlampa1", "noz", MeleeEffect::None},  {"laser1", "noz", MeleeEffect::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const sb::Object* t = item(c.name);
    if (!t) continue;
    EXPECT_EQ(t->tag(), c.tag) << "a tag other than noz, soker or busilica would make it fire";
    EXPECT_EQ(weapons::meleeEffect(std::string(c.name) + "(Clone)").effect, c.effect);
  }
  const sb::Object* spark = loader.findTemplate("soker1")->get<puska>()->strujaEffect.get();
  ASSERT_NE(spark, nullptr);
  EXPECT_NE(spark->get<StunSpark>(), nullptr) << "the spark must take itself away";
}

}  // namespace
