// The blood splash: droplet sizes and pushes before its first frame, and its removal.
#include <cmath>
#include <set>

#include "RagdollFixture.h"

namespace {

struct BloodTest : sbtest::RagdollFixture {
  sb::Object& splash(sb::Vec2 at) {
    sb::Object* o = scene.spawn(d.krvObject, at, 0);
    EXPECT_NE(o, nullptr);
    o->setActive(true);
    return *o;
  }
};

TEST_F(BloodTest, EachDropletGetsItsOwnSizeAndOnePush) {
  sb::Object& a = splash({0, 0});
  sb::Object& b = splash({10, 0});  // apart, so the droplets of the two never touch
  // An inactive droplet is neither collected nor pushed.
  sb::Object& hidden = *a.child(2);
  hidden.setActive(false);
  frames(1);
  blood& ba = *a.get<blood>();
  ASSERT_EQ(ba.childrens.size(), 2u);
  EXPECT_EQ(b.get<blood>()->childrens.size(), 3u);
  EXPECT_FLOAT_EQ(ba.scale, ba.childrens.back()->object().transform().localScale().x) << "the last size drawn";
  std::set<float> sizes;
  const float dt = scene.time().fixedDeltaTime();
  for (sb::Object* s : {&a, &b}) {
    for (int i = 0; i < s->childCount(); ++i) {
      sb::Object& drop = *s->child(i);
      if (&drop == &hidden) continue;
      const sb::Vec2 scale = drop.transform().localScale();
      EXPECT_GE(scale.x, 0.2f);
      EXPECT_LE(scale.x, 0.5f);
      EXPECT_EQ(scale.x, scale.y);
      sizes.insert(scale.x);
      // One step of a force of at most 150 on each axis, on a 0.5 kg droplet without gravity.
      const sb::Vec2 v = drop.get<sb::RigidBody>()->velocity();
      EXPECT_GT(v.length(), 0) << "pushed";
      EXPECT_LE(std::abs(v.x), 150 * dt / 0.5f + 1e-3f);
      EXPECT_LE(std::abs(v.y), 150 * dt / 0.5f + 1e-3f);
    }
  }
  EXPECT_EQ(sizes.size(), 5u) << "every droplet of both splashes has its own size";
  EXPECT_EQ(hidden.get<sb::RigidBody>()->velocity(), (sb::Vec2{0, 0}));
  EXPECT_EQ(hidden.transform().localScale(), (sb::Vec2{1, 1}));

  std::vector<sb::Vec2> after1;
  for (int i = 0; i < b.childCount(); ++i) after1.push_back(b.child(i)->get<sb::RigidBody>()->velocity());
  frames(5);
  for (int i = 0; i < b.childCount(); ++i) {
    const sb::Vec2 v = b.child(i)->get<sb::RigidBody>()->velocity();
    EXPECT_NEAR(v.x, after1[static_cast<std::size_t>(i)].x, 1e-4f) << "pushed only once";
    EXPECT_NEAR(v.y, after1[static_cast<std::size_t>(i)].y, 1e-4f);
  }
}

TEST_F(BloodTest, GoneTwoSecondsAfterActivation) {
  sb::Object& first = splash({0, 0});
  sb::Ref<sb::Object> root = &first;
  sb::Ref<sb::Object> drop = first.child(0);
  frames(20);
  // A droplet that went far away meanwhile goes with the splash.
  first.child(0)->transform().setPosition(sb::Vec2{300, -300});
  EXPECT_TRUE(first.get<blood>()->go);
  frames(77);  // 1.94 s
  EXPECT_TRUE(root);
  frames(4);
  EXPECT_FALSE(root);
  EXPECT_FALSE(drop);
}

TEST_F(BloodTest, TheCountdownWaitsWhileDisabledAndIsNeverReset) {
  sb::Object& s = splash({0, 0});
  sb::Ref<sb::Object> root = &s;
  frames(50);
  s.setActive(false);
  frames(200);
  s.setActive(true);
  frames(47);  // 1.94 s active in all
  EXPECT_TRUE(root);
  EXPECT_NEAR(s.get<blood>()->timer, 1.94f, 1e-3f);
  frames(4);
  EXPECT_FALSE(root);
}

}  // namespace
