// A step with work beside it on the main thread: Box2D runs on a worker meanwhile, and
// everything the game sees (events, their order and frames, poses) is as without.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/HingeJoint.h"

namespace sb::test {
namespace {

// Stands in for the renderer: has work for every step, and notes when and where it ran.
struct BesideWork : SceneSystem {
  static constexpr FramePlace kPlace = static_cast<FramePlace>(static_cast<int>(FramePlace::Physics) + 5);
  explicit BesideWork(Scene&) {}
  bool hasBesideWork() const override { return true; }
  void besideStep(Scene& s) override {
    threads.push_back(std::this_thread::get_id());
    frames.push_back(s.time().frameCount());
  }
  std::vector<std::thread::id> threads;
  std::vector<std::uint64_t> frames;
};

// Notes the thread every game callback runs on.
struct ThreadNotes : Recorder {
  static constexpr const char* kTypeName = "TestThreadNotes";
  std::vector<std::thread::id> threads;
  void fixedUpdate() override { threads.push_back(std::this_thread::get_id()); }
  void onCollisionEnter(const Collision& c) override {
    threads.push_back(std::this_thread::get_id());
    Recorder::onCollisionEnter(c);
  }
  void onCollisionStay(const Collision& c) override {
    threads.push_back(std::this_thread::get_id());
    Recorder::onCollisionStay(c);
  }
};

// A pile of crates on the ground with a joint that breaks under them, run for `frames`.
struct Pile {
  Scene scene;
  PhysicsWorld& world = scene.addSystem<PhysicsWorld>();
  std::vector<ThreadNotes*> notes;
  std::vector<Object*> crates;

  explicit Pile(bool beside) {
    if (beside) scene.addSystem<BesideWork>();
    Object& ground = scene.createObject("ground");
    ground.transform().setPosition(Vec2{0, -0.5f});
    ground.add<Collider>().setBox({40, 1});
    for (int i = 0; i < 12; ++i) {
      Object& o = scene.createObject("crate" + std::to_string(i));
      o.transform().setPosition(Vec2{0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i)});
      o.transform().setRotation(7.0f * static_cast<float>(i));
      o.add<RigidBody>().setMass(1);
      o.add<Collider>().setBox({1, 1});
      notes.push_back(&o.add<ThreadNotes>());
      crates.push_back(&o);
    }
    auto& hinge = crates[1]->add<HingeJoint>();
    hinge.setConnectedBody(crates[0]->get<RigidBody>());
    hinge.setBreakForce(30);
  }
};

TEST(BesideStepTest, GameSeesTheSameStepsOnItsOwnThread) {
  Pile plain(false), beside(true);
  for (int f = 0; f < 150; ++f) {
    plain.scene.frame(kStep);
    beside.scene.frame(kStep);
  }
  const auto main = std::this_thread::get_id();
  auto& work = beside.scene.system<BesideWork>();
  ASSERT_EQ(work.frames.size(), 150u) << "once in every frame's step";
  for (std::size_t i = 0; i < work.frames.size(); ++i) EXPECT_EQ(work.frames[i], i + 1);
  for (std::thread::id t : work.threads) EXPECT_EQ(t, main);

  int breaks = 0;
  for (std::size_t i = 0; i < plain.crates.size(); ++i) {
    const Recorder& a = *plain.notes[i];
    const ThreadNotes& b = *beside.notes[i];
    ASSERT_EQ(a.events.size(), b.events.size()) << plain.crates[i]->name();
    for (std::size_t k = 0; k < a.events.size(); ++k) {
      EXPECT_EQ(a.events[k].kind, b.events[k].kind);
      EXPECT_EQ(a.events[k].other, b.events[k].other);
      EXPECT_EQ(a.events[k].frame, b.events[k].frame);
    }
    breaks += a.count("break");
    for (std::thread::id t : b.threads) EXPECT_EQ(t, main);
    EXPECT_EQ(plain.crates[i]->transform().position().xy(), beside.crates[i]->transform().position().xy());
    EXPECT_EQ(plain.crates[i]->transform().rotation(), beside.crates[i]->transform().rotation());
  }
  EXPECT_GT(plain.notes[0]->count("enter"), 0);
  EXPECT_EQ(breaks, 1) << "the hinge under the pile breaks";
}

}  // namespace
}  // namespace sb::test
