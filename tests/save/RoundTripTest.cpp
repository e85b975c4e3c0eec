// A scene saved and loaded again is the scene that was saved: every body where it was and moving
// as it was, every ragdoll in the state it was in, ropes, the frozen item, camera and background.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "machines/RagdollCut.h"
#include "platform/core/Camera.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/services/SettingsStore.h"
#include "ragdoll/stick.h"
#include "sandbox/Frozen.h"
#include "sandbox/ItemMenu.h"
#include "sandbox/RopeTool.h"
#include "save/SaveFixture.h"
#include "save/SceneCapture.h"
#include "save/SceneRestore.h"
#include "save/TreePath.h"

namespace {

using savetest::Sandbox;

// Ragdolls in every state a save must keep, a frozen crate, a rope, a moved camera.
void buildBusyScene(Sandbox& s) {
  sb::Object& crate = s.place("sandboxCrate", {-4, 1});
  sb::Object& standing = s.place("Stick", {0, 1});
  sb::Object& zombie = s.place("Stick2", {3, 1});
  sb::Object& doomed = s.place("Stick3", {6, 1});
  sb::Object& ball = s.place("sandboxBall", {-7, 1});
  sb::Object& weight = s.place("sandboxWeight", {8, 1});
  s.run(90);
  // Copies of copies: one whose original stays, one whose original is gone.
  sandbox::duplicateItem(weight);
  sandbox::duplicateItem(ball);
  s.scene->destroy(&ball);
  sandbox::toggleFreeze(crate);
  sandbox::tieRope(s.controller(), *standing.findPath("torso"), crate);
  stick& z = *zombie.get<stick>();
  z.changeZombie1();
  z.minusHealth(4);
  z.deathing = true;
  z.naocare = true;
  zombie.findPath("head/naocare")->setActive(true);
  machines::cutApart(*doomed.get<stick>(), machines::CutParts::All, true);
  sb::Object& cam = *s.scene->mainCamera();
  cam.transform().setPosition(sb::Vec2{2, 1.5f});
  cam.get<sb::Camera>()->halfHeight = 6;
  s.controller().cameraRig.orthSize = 6;
  sb::storedSettings().setInt("bg", 2);
  s.run(12);
}

// Whether the part still hangs on its hinge (one on its way out counts as gone).
bool jointed(const sb::Object& part) {
  const auto* hinge = part.get<sb::HingeJoint>();
  return hinge && !hinge->destroyPending() && hinge->enabled();
}

std::vector<const sb::Object*> liveItems(const Sandbox& s) {
  std::vector<const sb::Object*> out;
  for (const auto& ref : s.controller().globalList)
    if (ref && !ref->destroyPending()) out.push_back(ref.get());
  return out;
}

// Each body of b within `tolerance` of its counterpart in a, item by item.
void expectSameBodies(const Sandbox& a, const Sandbox& b, float tolerance) {
  const std::vector<const sb::Object*> la = liveItems(a), lb = liveItems(b);
  ASSERT_EQ(la.size(), lb.size());
  for (std::size_t i = 0; i < la.size(); ++i) {
    const sb::Object* ra = la[i];
    const sb::Object* rb = lb[i];
    ASSERT_TRUE(ra && rb);
    ASSERT_EQ(ra->name(), rb->name()) << "item " << i;
    const std::vector<sb::RigidBody*> ba = ra->getInChildren<sb::RigidBody>();
    const std::vector<sb::RigidBody*> bb = rb->getInChildren<sb::RigidBody>();
    ASSERT_EQ(ba.size(), bb.size()) << ra->name();
    for (std::size_t k = 0; k < ba.size(); ++k) {
      const std::string what = ra->name() + "/" + save::pathBelow(*ra, ba[k]->object());
      EXPECT_LT(sb::distance(ba[k]->position(), bb[k]->position()), tolerance) << what;
      // A remade hinge starts without the impulses Box2D carried over from the last step (the
      // arms' friction among them), so hanging limbs drift apart by a few degrees; a snapped one
      // is tens of degrees off.
      EXPECT_LT(std::fabs(std::remainder(ba[k]->rotation() - bb[k]->rotation(), 360.0f)), 100 * tolerance) << what;
      EXPECT_LT(sb::distance(ba[k]->velocity(), bb[k]->velocity()), 20 * tolerance) << what;
      EXPECT_EQ(ba[k]->isKinematic(), bb[k]->isKinematic()) << what;
      EXPECT_EQ(jointed(ba[k]->object()), jointed(bb[k]->object())) << what;
    }
    const stick* sa = ra->get<stick>();
    const stick* sb2 = rb->get<stick>();
    ASSERT_EQ(sa != nullptr, sb2 != nullptr);
    if (!sa) continue;
    EXPECT_EQ(sa->health, sb2->health);
    EXPECT_EQ(sa->stay, sb2->stay);
    EXPECT_EQ(sa->joint, sb2->joint);
    EXPECT_EQ(sa->stickSkin, sb2->stickSkin);
    EXPECT_EQ(sa->deathing, sb2->deathing);
    EXPECT_EQ(sa->naocare, sb2->naocare);
    EXPECT_EQ(sa->timer, sb2->timer);
  }
}

TEST(SceneRoundTrip, LoadedSceneMatchesTheSavedOne) {
  Sandbox a;
  buildBusyScene(a);
  const nlohmann::json saved = save::captureScene(*a.scene);
  sb::storedSettings().setInt("bg", 1);

  Sandbox b;
  const save::RestoreReport report = save::restoreScene(*b.scene, saved);
  EXPECT_TRUE(report.complete()) << report.summary();
  EXPECT_EQ(report.items, 7);
  EXPECT_EQ(report.ropes, 1);
  // Taken again at once, the loaded scene gives the very same save.
  EXPECT_EQ(save::captureScene(*b.scene), saved);
  expectSameBodies(a, b, 1e-4f);

  const sb::Object* crate = liveItems(b)[0];
  EXPECT_TRUE(sandbox::isFrozen(*crate));
  ASSERT_EQ(b.controller().ropeList.size(), 1u);
  EXPECT_EQ(b.controller().ropeList2[0].get(), crate);
  EXPECT_EQ(sb::storedSettings().getInt("bg", 0), 2);
  EXPECT_EQ(b.scene->mainCamera()->get<sb::Camera>()->halfHeight, 6);

  // Both go on the same way: joints remade in the saved poses would snap limbs elsewhere.
  a.run(10);
  b.run(10);
  expectSameBodies(a, b, 0.05f);
}

TEST(SceneRoundTrip, LoadingIntoTheSameSceneReplacesWhatWasThere) {
  Sandbox s;
  buildBusyScene(s);
  const nlohmann::json saved = save::captureScene(*s.scene);
  s.place("sandboxPlank", {1, 4});
  s.run(5);
  const save::RestoreReport report = save::restoreScene(*s.scene, saved);
  EXPECT_TRUE(report.complete()) << report.summary();
  s.run(1);
  EXPECT_EQ(s.controller().globalList.size(), 7u);
  for (sb::Object* root : s.scene->roots())
    EXPECT_NE(root->name(), "sandboxPlank(Clone)") << "a plank made after the save is still there";
}

}  // namespace
