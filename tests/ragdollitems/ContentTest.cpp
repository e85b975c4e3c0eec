// The syringe, food and wearable templates and the clothing hidden in the ragdolls, as the game
// loads them: every item is a pressable single piece the things list shows, the six syringes
// are the six kinds, food heals by different amounts, and every wearable finds its clothing in
// each playable ragdoll, hidden, drawn over the part that wears it and inside its outline.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "common/ShippedTemplates.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdollitems/Hrana.h"
#include "ragdollitems/Naocare.h"
#include "ragdollitems/WearableTable.h"
#include "ragdollitems/spric.h"
#include "sandbox/ThingInfo.h"
#include "vocab/Vocabulary.h"
#include "sandbox/stickPress.h"

namespace {

struct ItemContentTest : ::testing::Test {
  sb::Scene scene{"SampleScene"};
  sb::ContentCatalog catalog;
  std::unique_ptr<sb::ContentLoader> loader;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gametest::loadShippedTemplates(scene, catalog, loader, {"ragdoll", "ragdollitems"}));
  }

  /// The template, checked to be a pressable single piece listed in the things list.
  const sb::Object* item(const std::string& name) {
    const sb::Object* t = loader->findTemplate(name);
    EXPECT_NE(t, nullptr) << name;
    if (!t) return nullptr;
    EXPECT_NE(t->get<sb::RigidBody>(), nullptr) << name;
    EXPECT_NE(t->get<sb::Collider>(), nullptr) << name;
    const auto* art = t->get<sb::SpriteRenderer>();
    EXPECT_TRUE(art && art->sprite) << name;
    const auto* press = t->get<stickPress>();
    EXPECT_TRUE(press && !press->father) << name << ": pressable, taking nothing with it";
    const auto* info = t->get<ThingInfo>();
    EXPECT_TRUE(info && !info->title.empty() && info->title.size() <= 11 && info->icon) << name;
    if (info) {
      EXPECT_TRUE(info->order >= 700 && info->order < 800) << name;
    }
    return t;
  }
};

TEST_F(ItemContentTest, SixSyringesOfSixKindsWithTheNeedleDown) {
  std::set<int> kinds;
  for (int i = 1; i <= 6; ++i) {
    const std::string name = "spric" + std::to_string(i);
    SCOPED_TRACE(name);
    const sb::Object* t = item(name);
    if (!t) continue;
    EXPECT_EQ(t->tag(), vocab::kTagSpric);
    const auto* s = t->get<spric>();
    ASSERT_NE(s, nullptr);
    kinds.insert(s->spricNumber);
    EXPECT_TRUE(s->spricSound);
    EXPECT_NE(t->get<sb::SoundPlayer>(), nullptr);
    // Held, the syringe turns its local negative y axis to the torso: it must be drawn and
    // shaped standing up, the needle at the bottom.
    const auto* shape = t->get<sb::Collider>();
    EXPECT_GT(shape->size().y, 3 * shape->size().x);
    EXPECT_GT(t->get<sb::SpriteRenderer>()->size.y, 3 * t->get<sb::SpriteRenderer>()->size.x);
  }
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ItemContentTest, FoodsHealByDifferentAmounts) {
  std::set<int> heals;
  for (const char* name : {"jabuka1", "burger1", "torta1"}) {
    SCOPED_TRACE(name);
    const sb::Object* t = item(name);
    const auto* h = t ? t->get<Hrana>() : nullptr;
    ASSERT_NE(h, nullptr);
    EXPECT_GT(h->addHealth, 0);
    heals.insert(h->addHealth);
  }
  EXPECT_EQ(heals.size(), 3u);
}

TEST_F(ItemContentTest, EveryWearableFindsItsClothingInEveryRagdoll) {
  for (const ragdollitems::WearableRow& row : ragdollitems::wearableRows()) {
    std::string templateName(row.name);
    templateName.erase(templateName.size() - vocab::kCloneSuffix.size());
    SCOPED_TRACE(templateName);
    const sb::Object* w = item(templateName);
    EXPECT_TRUE(w && w->get<Naocare>());
    for (const char* ragdoll : {"Stick", "Stick2", "Stick3"}) {
      SCOPED_TRACE(ragdoll);
      const sb::Object* root = loader->findTemplate(ragdoll);
      ASSERT_NE(root, nullptr);
      for (std::size_t i = 0; i < row.spotCount; ++i) {
        const sb::Object* part = root->child(row.spots[i].part);
        const sb::Object* piece = part ? part->child(row.spots[i].piece) : nullptr;
        ASSERT_NE(piece, nullptr) << "child " << row.spots[i].piece << " of root child " << row.spots[i].part;
        EXPECT_FALSE(piece->activeSelf()) << piece->name() << " is hidden until worn";
        const auto* art = piece->get<sb::SpriteRenderer>();
        const auto* body = part->get<sb::SpriteRenderer>();
        ASSERT_TRUE(art && art->sprite && body);
        EXPECT_EQ(art->layer, body->layer);
        EXPECT_GT(art->order, body->order) << piece->name() << " is drawn over " << part->name();
        // Worn on the part, not beside it: the piece's centre lies within the part's picture.
        const sb::Vec3 at = piece->transform().localPosition();
        EXPECT_LE(std::abs(at.x), body->size.x / 2) << piece->name();
        EXPECT_LE(std::abs(at.y), body->size.y / 2) << piece->name();
      }
    }
  }
}

}  // namespace
