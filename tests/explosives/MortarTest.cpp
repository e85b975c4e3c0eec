// The mortar's salvo: two shells, right then left, a picture per shell, rest after a second;
// and a shell that blasts once on its first contact.
#include "ExplosivesFixture.h"
#include "explosives/buttonGlobalGO.h"
#include "explosives/minobacac.h"
#include "explosives/minobacacRaketa.h"
#include "game/ComponentTypes.h"
#include "game/PressTable.h"
#include "platform/physics/Collision.h"
#include "sandbox/PressRegistration.h"

namespace {

using sandbox::ButtonKind;

struct MortarTest : sbtest::ExplosivesFixture {
  const sandbox::PressRows rows = game::pressRows();
  sb::Object& shellTemplate = makeShellTemplate();
  sb::Object& mortarObject = makeMortar();
  minobacac& mortar = *mortarObject.get<minobacac>();

  sb::Object& makeShellTemplate() {
    sb::Object& t = scene.createTemplate("minobacacRaketa");
    t.add<sb::RigidBody>().setGravityScale(0);
    t.add<sb::Collider>().setCircle(0.1f);
    t.add<sb::SpriteRenderer>();
    t.add<sb::SoundPlayer>();
    t.add<minobacacRaketa>();
    return t;
  }
  sb::Object& makeMortar() {
    sb::Object& o = scene.createObject("minobacac1(Clone)");
    o.transform().setPosition({0, -20});
    o.add<sb::SpriteRenderer>();
    o.add<minobacac>().raketa = &shellTemplate;
    d.spritesMinobacacRaketa = {sb::Sprite{"rest"}, sb::Sprite{"one"}, sb::Sprite{"two"}};
    return o;
  }
  // Returned in the order of the scene's roots. The salvo test takes entry 0 as the first shell
  // fired and entry 1 as the second, so it relies on later spawns being listed later.
  std::vector<sb::Object*> shells() const {
    std::vector<sb::Object*> out;
    for (sb::Object* o : scene.roots())
      if (o->name() == "minobacacRaketa(Clone)") out.push_back(o);
    return out;
  }
  const sb::Sprite& picture() const { return mortarObject.get<sb::SpriteRenderer>()->sprite; }
};

TEST_F(MortarTest, TheButtonStartsOneSalvoOfTwoShellsInOppositeDirections) {
  game::registerAllComponents();
  sb::Object& button = scene.createObject("button");
  auto& handler = button.add<buttonGlobalGO>();
  d.buttons.button(ButtonKind::Minobacac) = &button;
  rows.registerPressed(d, mortarObject);
  handler.onClickMinobacac();
  EXPECT_TRUE(mortar.go);
  EXPECT_FALSE(d.buttons.target(ButtonKind::Minobacac));
  EXPECT_FALSE(button.activeSelf());

  frames(13);  // 0.26 s
  ASSERT_EQ(shells().size(), 1u);
  EXPECT_EQ(picture(), d.spritesMinobacacRaketa[1]);
  mortar.go = true;  // a second tap mid-salvo changes nothing
  frames(13);  // 0.52 s
  ASSERT_EQ(shells().size(), 2u);
  EXPECT_EQ(picture(), d.spritesMinobacacRaketa[2]);
  frames(1);
  const sb::Vec2 first = velocityOf(*shells()[0]), second = velocityOf(*shells()[1]);
  EXPECT_GT(first.x, 0);
  EXPECT_LT(second.x, 0);
  EXPECT_GT(first.y, 0);
  EXPECT_GT(second.y, 0);
  frames(25);  // past 1 s
  EXPECT_FALSE(mortar.go);
  EXPECT_EQ(picture(), d.spritesMinobacacRaketa[0]);
  EXPECT_EQ(shells().size(), 2u) << "no third shell";
}

TEST_F(MortarTest, AShellBlastsOnceOnItsFirstContact) {
  sb::Object* shell = scene.spawn(&shellTemplate, {0, 0}, 0);
  shell->setActive(true);
  // The near part spans 4.5 to 5.5 and the far one 7.5 to 8.5, so the pair brackets the reach of
  // the shell.
  stick& near = makeRagdoll("Stick(Clone)", {{5, 0}});
  stick& far = makeRagdoll("Stick(Clone)", {{8, 0}});
  bureExplode& bure2 = makeBarrel("bure2(Clone)", {-3, 0});
  // At (3, 3) this barrel is about 4.24 units away, closer than the ragdoll that falls, so
  // distance cannot be why it stays unprimed.
  bureExplode& oil = makeBarrel("oilBure(Clone)", {3, 3});
  auto& fuse = *shell->get<minobacacRaketa>();
  // The collision carries no object, so the shell must go off on contact alone, without asking
  // what it hit.
  fuse.onCollisionEnter(sb::Collision{});
  EXPECT_FALSE(near.stay);
  EXPECT_TRUE(far.stay);
  EXPECT_TRUE(bure2.exp);
  EXPECT_FALSE(oil.exp) << "shells set off bure2 only";
  EXPECT_FALSE(shell->get<sb::Collider>()->enabled());
  EXPECT_FALSE(shell->get<sb::SpriteRenderer>()->enabled());
  // The ragdoll is put back on its feet by hand, so a second blast would be visible as stay
  // turning false again.
  near.health = 10;
  near.stay = true;
  fuse.onCollisionEnter(sb::Collision{});
  EXPECT_TRUE(near.stay) << "a spent shell does not blast again";
}

}  // namespace
