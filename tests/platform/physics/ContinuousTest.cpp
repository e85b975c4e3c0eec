#include "PhysicsFixture.h"

namespace sb::test {
namespace {

// A forearm-sized limb sent at a thin static plate, three ways; in each it must stop on its
// own side (the time-of-impact pass is chosen for that step) and not come out behind.
TEST_F(PhysicsTest, AFastLimbStopsAtAThinPlateHoweverItWasSentThere) {
  enum class Sent { Velocity, Force, Falling };
  for (Sent how : {Sent::Velocity, Sent::Force, Sent::Falling}) {
    Scene s("Plate");
    s.addSystem<PhysicsWorld>();
    Object& plate = s.createObject("plate");
    plate.transform().setPosition(Vec2{0, 0});
    plate.add<Collider>().setBox({0.05f, 6});
    Object& limb = s.createObject("limb");
    limb.transform().setPosition(how == Sent::Falling ? Vec2{0, 0} : Vec2{-1, 0});
    limb.add<RigidBody>().setMass(0.35f);
    limb.add<Collider>().setBox({0.4f, 0.1f});
    RigidBody& rb = *limb.get<RigidBody>();
    if (how == Sent::Falling) {
      // Turned flat, dropped from high above onto a flat plate: 60 m/s by the time it lands.
      plate.transform().setRotation(90);
      limb.transform().setPosition(Vec2{0, 184});
    } else {
      rb.setGravityScale(0);
    }
    s.frame(kStep);
    if (how == Sent::Velocity) rb.setVelocity({60, 0});
    if (how == Sent::Force) rb.addForce({60 * 0.35f / kStep, 0});  // 60 m/s in one step
    bool swept = false;
    for (int i = 0; i < 400; ++i) {
      s.frame(kStep);
      swept = swept || s.findSystem<PhysicsWorld>()->lastStepSwept();
    }
    const Vec2 p = rb.position();
    if (how == Sent::Falling) EXPECT_GT(p.y, 0.0f) << "fell through the plate";
    else EXPECT_LT(p.x, 0.0f) << "passed through the plate (" << static_cast<int>(how) << ")";
    EXPECT_TRUE(swept);
  }
}

TEST_F(PhysicsTest, AHeapAtRestSkipsTheTimeOfImpactPassUntilSomethingFlies) {
  box("ground", {0, -0.5f}, {40, 1});
  for (int i = 0; i < 6; ++i) box("crate" + std::to_string(i), {0, 0.5f + 1.05f * static_cast<float>(i)}, {1, 1}, 1);
  step(5);
  EXPECT_FALSE(world.lastStepSwept()) << "slow bodies were swept";
  Object& ball = this->ball("shot", {-10, 3}, 0.05f, 0.1f);
  body(ball).setGravityScale(0);
  body(ball).setVelocity({80, 0});
  step();
  EXPECT_TRUE(world.lastStepSwept());
}

}  // namespace
}  // namespace sb::test
