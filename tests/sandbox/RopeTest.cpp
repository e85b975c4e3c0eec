/*
 * Ties and cuts ropes by pressing objects in the rope tool's modes: 1 ties, 2 cuts, 0 is off. A
 * rope is one entry in each of display's two lists, plus a joint and a line on its first end, and
 * the tests check that the lists and components stay in step. Upkeep runs with the scene frames:
 * it moves the lines and drops ropes that have lost an end. cameraButton cycles the mode.
 */
#include "SandboxFixture.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/render/LineDrawer.h"
#include "sandbox/RopeTool.h"
#include "platform/ui/UiImage.h"
#include "sandbox/cameraButton.h"

namespace {

struct RopeTest : sbtest::SandboxFixture {
  sb::Object& a = makeBody("A", {-2, 0});
  sb::Object& b = makeBody("B", {0, 0});
  sb::Object& c = makeBody("C", {2, 0});

  // Hands the objects to the rope tool in the order given. ropeMode must be set before, as it
  // decides what a press means.
  void presses(std::initializer_list<sb::Object*> objects) {
    for (sb::Object* o : objects) sandbox::ropeAction(d, *o);
  }
  // Index i in both lists is the same rope, first end and second end. An end that no longer exists
  // reads "-".
  std::vector<std::pair<std::string, std::string>> ropes() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < d.ropeList.size(); ++i)
      out.emplace_back(d.ropeList[i] ? d.ropeList[i]->name() : "-", d.ropeList2[i] ? d.ropeList2[i]->name() : "-");
    return out;
  }
  using Ropes = std::vector<std::pair<std::string, std::string>>;
};

TEST_F(RopeTest, TieSequences) {
  struct Case {
    std::vector<char> presses;
    Ropes expected;
  };
  // The second case shows that a first end may still be the second end of another rope. In the
  // third, A and C make no rope and leave no end waiting: otherwise the B and C that follow could
  // not tie as B-C.
  const Case cases[] = {
      {{'A', 'A', 'B'}, {{"A", "B"}}},               // never tied to itself
      {{'A', 'B', 'C', 'A'}, {{"A", "B"}, {"C", "A"}}},
      {{'A', 'B', 'A', 'C', 'B', 'C'}, {{"A", "B"}, {"B", "C"}}},  // A is already a first end
  };
  for (const Case& k : cases) {
    // The cases share three bodies, so lists, waiting ends, joints and lines are all cleared, and
    // a frame run, before the next one starts.
    d.ropeList.clear();
    d.ropeList2.clear();
    d.preesedInstRope1 = d.preesedInstRope2 = nullptr;
    for (sb::Object* o : {&a, &b, &c}) {
      if (auto* j = o->get<sb::DistanceJoint>()) scene.destroy(j);
      if (auto* l = o->get<sb::LineDrawer>()) scene.destroy(l);
    }
    scene.frame(0.02f);
    d.ropeMode = 1;
    for (char p : k.presses) presses({p == 'A' ? &a : p == 'B' ? &b : &c});
    EXPECT_EQ(ropes(), k.expected);
    for (const auto& r : k.expected) {
      // The joint and the line sit on the first end; the second is known only as the joint's
      // connected body.
      sb::Object* first = scene.find(r.first);
      auto* joint = first->get<sb::DistanceJoint>();
      ASSERT_NE(joint, nullptr);
      EXPECT_TRUE(joint->maxDistanceOnly());
      EXPECT_TRUE(joint->enableCollision());
      EXPECT_EQ(joint->connectedBody(), scene.find(r.second)->get<sb::RigidBody>());
      auto* line = first->get<sb::LineDrawer>();
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->layer, "ui");
      EXPECT_EQ(line->order, 50);
      EXPECT_FLOAT_EQ(line->startWidth, 0.05f);
      EXPECT_FLOAT_EQ(line->endWidth, 0.05f);
    }
  }
}

TEST_F(RopeTest, HalfMadeTieSurvivesTheModeCycle) {
  cameraButton& button = scene.createObject("RopeButton").add<cameraButton>();
  // The clicks give modes 1, 2, 0 and 1 again. A waits as the first end all the while, so B alone
  // completes the rope.
  button.onRopeClick();  // tie
  presses({&a});
  button.onRopeClick();  // cut
  button.onRopeClick();  // off
  button.onRopeClick();  // tie again
  presses({&b});
  EXPECT_EQ(ropes(), (Ropes{{"A", "B"}}));
}

TEST_F(RopeTest, CutAtOneObjectRemovesEveryRopeItIsAnEndOf) {
  d.ropeMode = 1;
  sb::Object& e = makeBody("E", {4, 0});
  presses({&a, &b, &c, &b, &e, &b, &b, &a});  // A-B, C-B, E-B, B-A
  ASSERT_EQ(ropes(), (Ropes{{"A", "B"}, {"C", "B"}, {"E", "B"}, {"B", "A"}}));
  d.ropeMode = 2;
  // B is the second end of three ropes and the first of one. The cut must therefore also remove
  // joints that sit on A, C and E.
  presses({&b});
  EXPECT_TRUE(ropes().empty());
  scene.frame(0.02f);
  for (sb::Object* o : {&a, &b, &c, &e}) {
    EXPECT_EQ(o->get<sb::DistanceJoint>(), nullptr) << o->name();
    EXPECT_EQ(o->get<sb::LineDrawer>(), nullptr) << o->name();
  }
}

TEST_F(RopeTest, CutAtTheSecondEndAlsoRemovesTheJointOnTheOtherObject) {
  d.ropeMode = 1;
  presses({&a, &b, &c, &a});  // A-B and C-A
  d.ropeMode = 2;
  presses({&a});
  EXPECT_TRUE(ropes().empty());
  scene.frame(0.02f);
  EXPECT_EQ(c.get<sb::DistanceJoint>(), nullptr);
}

TEST_F(RopeTest, UpkeepDrawsLinesAndForgetsRopesWhoseEndIsGone) {
  d.ropeMode = 1;
  presses({&a, &b, &b, &c});  // A-B and B-C
  scene.frame(0.02f);
  auto* line = a.get<sb::LineDrawer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->points[0], a.transform().position().xy());
  EXPECT_EQ(line->points[1], b.transform().position().xy());

  scene.destroy(&a);  // the first end of the first rope
  // The first frame carries out the destruction, and the upkeep of the second finds the end
  // missing.
  scene.frame(0.02f);
  scene.frame(0.02f);
  EXPECT_EQ(ropes(), (Ropes{{"B", "C"}}));
  // B was the second end of the lost rope but is the first of B-C, so its line belongs to the rope
  // that remains.
  EXPECT_NE(b.get<sb::LineDrawer>(), nullptr) << "the other rope keeps its line";

  scene.destroy(&c);  // the second end of the remaining rope
  scene.frame(0.02f);
  EXPECT_EQ(ropes().size(), 1u) << "noticed in the next frame";
  scene.frame(0.02f);
  EXPECT_TRUE(ropes().empty());
  scene.frame(0.02f);
  EXPECT_EQ(b.get<sb::LineDrawer>(), nullptr);
}

TEST_F(RopeTest, RopeButtonCyclesTintAndSprite) {
  cameraButton& button = scene.createObject("RopeButton").add<cameraButton>();
  auto& image = button.object().add<sb::UiImage>();
  button.img = &image;
  button.cGreen = {0, 1, 0, 1};
  button.cRed = {1, 0, 0, 1};
  button.ropeSprites = {sb::Sprite{"rope"}, sb::Sprite{"scissors"}};
  struct Step {
    int mode;
    sb::Color tint;
    const char* sprite;
  };
  // The mode starts at 0 and each step is one click. The third click closes the cycle, back to a
  // white tint and the rope sprite.
  for (const Step& s : {Step{1, {0, 1, 0, 1}, "rope"}, Step{2, {1, 0, 0, 1}, "scissors"}, Step{0, {1, 1, 1, 1}, "rope"}}) {
    button.onRopeClick();
    EXPECT_EQ(d.ropeMode, s.mode);
    EXPECT_EQ(image.tint, s.tint);
    EXPECT_EQ(image.sprite.name, s.sprite);
  }
}

}  // namespace
