#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace sb::test {
namespace {

using ::testing::ElementsAre;

TEST_F(PhysicsTest, OverlapCircleCountsGrazingTouchesExactly) {
  Object& square = box("square", {0, 0}, {1, 1});      // edges at +-0.5
  Object& disc = ball("disc", {5, 0}, 0.5f);           // edge at x = 4.5
  Object& tilted = box("tilted", {0, 5}, {1, 1});
  tilted.transform().setRotation(45);                  // corner at (0.7071, 5)
  struct Case {
    const char* what;
    Vec2 center;
    float radius;
    // Null means the circle must hit nothing at all.
    Object* expected;
  } cases[] = {
      {"grazes the box edge", {1.0f, 0}, 0.5f, &square},
      {"inside the box skin but outside the box", {1.007f, 0}, 0.5f, nullptr},
      {"touches the box corner", {0.5f + 0.3f, 0.5f + 0.4f}, 0.5f, &square},
      {"grazes the circle", {3.5f, 0}, 1.0f, &disc},
      {"misses the circle", {3.49f, 0}, 1.0f, nullptr},
      {"grazes the turned corner", {1.7071f, 5}, 1.0f, &tilted},
      {"misses the turned corner", {1.72f, 5}, 1.0f, nullptr},
      {"zero radius inside", {0.1f, 0.1f}, 0, &square},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hits = world.overlapCircle(c.center, c.radius);
    if (c.expected) EXPECT_THAT(hits, ElementsAre(&collider(*c.expected)));
    else EXPECT_TRUE(hits.empty());
  }
}

TEST_F(PhysicsTest, OverlapCircleListsEveryColliderInCreationOrder) {
  Object& c = box("c", {0.5f, 0}, {1, 1}, 1.0f);
  Object& a = box("a", {-0.5f, 0}, {1, 1});
  Object& zone = box("zone", {0, 0}, {3, 3});
  collider(zone).setTrigger(true);
  Object& far = ball("far", {10, 0}, 1);
  Object& b = ball("b", {0, 1}, 0.3f);
  auto hits = world.overlapCircle({0, 0}, 0.8f);
  // The order follows creation, not body type or distance: c is dynamic and still comes first. The
  // trigger counts, and b is reached because its lowest point, y = 0.7, lies within 0.8.
  EXPECT_THAT(hits, ElementsAre(&collider(c), &collider(a), &collider(zone), &collider(b)));
  (void)far;
}

TEST_F(PhysicsTest, ColliderAtPointTakesTheNewestAndSkipsIgnoreRaycast) {
  Object& back = box("back", {0, 0}, {4, 4});
  Object& front = box("front", {0, 0}, {1, 1}, 1.0f);
  Object& hidden = box("hidden", {0, 0}, {2, 2});
  hidden.setLayer("Ignore Raycast");
  // The hidden box is the newest and covers this point too, so only its layer keeps it out.
  EXPECT_EQ(world.colliderAtPoint({0.2f, 0.2f}), &collider(front));
  EXPECT_THAT(world.collidersAtPoint({0.2f, 0.2f}), ElementsAre(&collider(front), &collider(back)));
  EXPECT_EQ(world.colliderAtPoint({1.5f, 1.5f}), &collider(back));
  EXPECT_EQ(world.colliderAtPoint({2.5f, 0}), nullptr);
  // Still found by area queries.
  EXPECT_EQ(world.overlapCircle({0.9f, 0.9f}, 0.05f).size(), 2u);
}

TEST_F(PhysicsTest, NearestSolidTakesTheClosestOutlineWithinReachAndSkipsTriggers) {
  Object& thin = box("thin", {0, 0}, {0.1f, 2});      // edges at x = +-0.05
  Object& disc = ball("disc", {1, 0}, 0.2f);          // edge at x = 0.8
  Object& zone = box("zone", {0.4f, 0}, {0.3f, 0.3f});  // a trigger nearer than both
  collider(zone).setTrigger(true);
  Object& hidden = box("hidden", {0.45f, 1}, {0.1f, 0.1f});
  hidden.setLayer("Ignore Raycast");
  Object& other = box("other", {-0.3f, 0}, {0.1f, 2});  // not taken by the filter below
  struct Case {
    const char* what;
    Vec2 p;
    float reach;
    Object* expected;
  } cases[] = {
      {"inside counts as nearest", {0.02f, 0}, 0.1f, &thin},
      {"beside the thin box", {0.15f, 0}, 0.2f, &thin},
      {"just out of reach", {0.15f, 0}, 0.09f, nullptr},
      {"nearer the disc's outline than the box", {0.5f, 0}, 0.5f, &disc},
      {"past a collider on Ignore Raycast", {0.45f, 1}, 0.45f, &thin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(world.nearestSolid(c.p, c.reach), c.expected ? &collider(*c.expected) : nullptr);
  }
  EXPECT_EQ(world.nearestSolid({-0.2f, 0}, 0.5f), &collider(other));
  EXPECT_EQ(world.nearestSolid({-0.2f, 0}, 0.5f, [&](const Collider& c) { return &c.object() != &other; }),
            &collider(thin))
      << "the filter passes over what it refuses";
}

TEST_F(PhysicsTest, NegativeScaleMirrorsThePolygon) {
  // A right triangle leaning right; mirrored it must lean left, on its own or under a body.
  const std::vector<Vec2> triangle{{0, 0}, {1, 0}, {0, 1}};
  Object& flat = scene.createObject("flat");
  flat.add<Collider>().setPolygon(triangle);
  flat.transform().setLocalScale({-1, 1});
  EXPECT_TRUE(collider(flat).isAttached());
  EXPECT_EQ(world.colliderAtPoint({-0.25f, 0.25f}), &collider(flat));
  EXPECT_EQ(world.colliderAtPoint({0.25f, 0.25f}), nullptr);

  Object& rig = scene.createObject("rig");
  rig.transform().setPosition(Vec2{10, 0});
  rig.transform().setLocalScale({-2, 1});
  rig.add<RigidBody>().setGravityScale(0);
  Object& part = scene.createObject("part", &rig);
  part.add<Collider>().setPolygon({{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.2f}});  // concave, clockwise-agnostic
  EXPECT_EQ(collider(part).attachedRigidbody(), rig.get<RigidBody>());
  EXPECT_EQ(world.colliderAtPoint({10 - 1.9f, 0.5f}), &collider(part));  // (0.95, 0.5) mirrored and doubled
  // Unmirrored, this point would be (0.5, 0.05) in the part's space, inside the polygon.
  EXPECT_EQ(world.colliderAtPoint({10 + 1.0f, 0.05f}), nullptr);
  // In the part's space this is (0.5, 0.5), above the notch vertex at (0.5, 0.2).
  EXPECT_EQ(world.colliderAtPoint({10 - 1.0f, 0.5f}), nullptr);         // in the notch
  // Scaling back to positive mirrors it back.
  rig.transform().setLocalScale({2, 1});
  EXPECT_EQ(world.colliderAtPoint({10 + 1.9f, 0.5f}), &collider(part));
  EXPECT_EQ(world.colliderAtPoint({10 - 1.9f, 0.5f}), nullptr);
}

TEST_F(PhysicsTest, CapsuleAndScaledCircle) {
  Object& pill = scene.createObject("pill");
  pill.add<Collider>().setCapsule({1, 3});  // round ends of radius 0.5, centres at y = +-1
  EXPECT_EQ(world.colliderAtPoint({0.45f, 0}), &collider(pill));
  // From the cap's centre (0, 1) the offset (0.3, 0.35) is about 0.46 long, inside 0.5; the next
  // point's (0.45, 0.45) is about 0.64.
  EXPECT_EQ(world.colliderAtPoint({0.3f, 1.35f}), &collider(pill));
  EXPECT_EQ(world.colliderAtPoint({0.45f, 1.45f}), nullptr);  // the corner a box would have
  Object& dot = ball("dot", {10, 0}, 0.5f);
  dot.transform().setLocalScale({1, 3});  // a circle grows with the larger scale
  // The radius becomes 0.5 * 3 = 1.5, so the edge is at 11.5; the x scale alone would leave it at
  // 10.5.
  EXPECT_EQ(world.colliderAtPoint({11.4f, 0}), &collider(dot));
}

}  // namespace
}  // namespace sb::test
