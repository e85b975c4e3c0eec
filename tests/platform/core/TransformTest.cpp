/*
 * These tests place objects through world or local coordinates and check that the other view
 * agrees, using tolerances because rotations bring rounding. They also cover reparenting, turning
 * about a point, and finding children by index or path.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"

using namespace sb;

namespace {

struct TransformTest : ::testing::Test {
  Scene scene{"Test"};
};

TEST_F(TransformTest, WorldPoseComposesThroughRotatedScaledAndMirroredParents) {
  struct Case {
    Vec2 parentPos;
    float parentRot;
    Vec2 parentScale;
    Vec2 childLocal;
    float childRot;
    Vec2 worldPos;
    float worldRot;
  };
  // In the second row the child's offset (1, 0) turned by 90 degrees becomes (0, 1), and adding
  // the parent's (2, 1) gives (2, 2). In the third row the offset (1, 1) is scaled per axis to (2,
  // 3).
  const Case cases[] = {
      {{0, 0}, 0, {1, 1}, {1, 0}, 30, {1, 0}, 30},
      {{2, 1}, 90, {1, 1}, {1, 0}, 0, {2, 2}, 90},
      {{0, 0}, 0, {2, 3}, {1, 1}, 0, {2, 3}, 0},
      {{0, 0}, 0, {-1, 1}, {1, 0}, 30, {-1, 0}, -30},  // mirrored: turns the other way
  };
  for (const Case& c : cases) {
    // Each case gets its own parent and child. Earlier pairs stay in the scene but are not related
    // to the new one.
    Object& parent = scene.createObject("p");
    parent.transform().setPosition(c.parentPos);
    parent.transform().setRotation(c.parentRot);
    parent.transform().setLocalScale(c.parentScale);
    Object& child = scene.createObject("c", &parent);
    child.transform().setLocalPosition(Vec3{c.childLocal, 0});
    child.transform().setLocalRotation(c.childRot);
    EXPECT_NEAR(child.transform().position().x, c.worldPos.x, 1e-5);
    EXPECT_NEAR(child.transform().position().y, c.worldPos.y, 1e-5);
    EXPECT_NEAR(child.transform().rotation(), c.worldRot, 1e-4);
    // Setting the world pose back gives the same local pose.
    child.transform().setPosition(c.worldPos);
    // Rotation is set after position: turning the child about its own origin must leave the
    // position just set unchanged.
    child.transform().setRotation(c.worldRot);
    EXPECT_NEAR(child.transform().localPosition().x, c.childLocal.x, 1e-5);
    EXPECT_NEAR(child.transform().localPosition().y, c.childLocal.y, 1e-5);
    EXPECT_NEAR(child.transform().localRotation(), c.childRot, 1e-4);
  }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseAndDepthAdds) {
  Object& a = scene.createObject("a");
  a.transform().setPosition(Vec3{5, 5, 2});
  a.transform().setRotation(90);
  Object& b = scene.createObject("b");
  b.transform().setPosition(Vec3{6, 5, 3});
  // By default the world pose is kept and the local one recomputed. The world offset from a to b
  // is (1, 0); turned back by a's 90 degrees it becomes (0, -1), hence the local y of -1.
  b.setParent(&a);
  EXPECT_NEAR(b.transform().position().x, 6, 1e-5);
  EXPECT_NEAR(b.transform().position().y, 5, 1e-5);
  EXPECT_NEAR(b.transform().position().z, 3, 1e-5);
  EXPECT_NEAR(b.transform().localPosition().y, -1, 1e-5);
  EXPECT_EQ(a.child(0), &b);
  EXPECT_EQ(b.siblingIndex(), 0);
}

TEST_F(TransformTest, RotateAroundTurnsPositionAndRotation) {
  Object& o = scene.createObject("bullet");
  o.transform().setPosition(Vec2{2, 0});
  // The offset from the pivot is (2, 0) - (1, 0) = (1, 0). Turned by 90 degrees it is (0, 1),
  // which puts the object at (1, 1), and its own rotation grows by the same 90.
  o.transform().rotateAround({1, 0}, 90);
  EXPECT_NEAR(o.transform().position().x, 1, 1e-5);
  EXPECT_NEAR(o.transform().position().y, 1, 1e-5);
  EXPECT_NEAR(o.transform().rotation(), 90, 1e-4);
}

TEST_F(TransformTest, ChildLookupsAndPaths) {
  Object& root = scene.createObject("root");
  Object& head = scene.createObject("Head", &root);
  Object& glasses = scene.createObject("Glasses", &head);
  // The path starts below the object it is asked of, so the root's own name is not part of it.
  EXPECT_EQ(root.findPath("Head/Glasses"), &glasses);
  // One missing step makes the whole lookup null, even though Head itself exists.
  EXPECT_EQ(root.findPath("Head/Hat"), nullptr);
  EXPECT_EQ(root.child(0), &head);
  // Indexes past the end and below zero both give null, so callers can probe for a child without
  // checking the count first.
  EXPECT_EQ(root.child(1), nullptr);
  EXPECT_EQ(root.child(-1), nullptr);
}

}  // namespace
