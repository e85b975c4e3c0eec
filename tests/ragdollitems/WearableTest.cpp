// Wearables held against a ragdoll: each shows its own clothing and takes its slot; one head
// cover at a time; slots are per ragdoll; the dead can be dressed; a dropped wearable, an
// unknown name or a ragdoll without the clothing leave the wearable where it was.
#include "ItemFixture.h"

#include <utility>
#include <vector>

namespace {

using itemtest::ItemFixture;

// The tests name clothing by (part, piece) index pairs, so they depend on the order in which
// pieces hang as children under each part. Adding or moving a child there shifts the numbers in
// every expected list.
struct WearableTest : ItemFixture {
  /// Every hidden piece that is now shown, as (part, piece).
  static std::vector<std::pair<int, int>> shownPieces(const stick& s) {
    std::vector<std::pair<int, int>> out;
    // Pairs come out by ascending part, then piece, and callers compare whole vectors, so expected
    // lists must be written in that order. A piece shown on a part other than these four goes
    // unnoticed here.
    for (int p : {0, 1, 8, 10})
      for (int i = 0; i < s.object().child(p)->childCount(); ++i)
        if (shown(s, p, i)) out.emplace_back(p, i);
    return out;
  }
  // All four flags have to match, so a wearable that takes its own slot and a second one as well
  // fails.
  static bool slots(const stick& s, bool naocare, bool mask, bool medal, bool boots) {
    return s.naocare == naocare && s.mask == mask && s.medal == medal && s.boots == boots;
  }
};

TEST_F(WearableTest, EachWearableShowsItsClothingAndTakesItsSlot) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> pieces;
    bool naocare, mask, medal, boots;
  };
  // The four head covers share the mask slot but each shows a different piece of part 0, while the
  // glasses, also on part 0, have a slot of their own.
  const Case cases[] = {
      {"naocare1(Clone)", {{0, 1}}, true, false, false, false},
      {"gasMask1(Clone)", {{0, 2}}, false, true, false, false},
      {"helmet1(Clone)", {{0, 3}}, false, true, false, false},
      {"helmet3(Clone)", {{0, 4}}, false, true, false, false},
      {"helmetSpartan1(Clone)", {{0, 5}}, false, true, false, false},
      {"medal1(Clone)", {{1, 0}}, false, false, true, false},
      {"boots(Clone)", {{8, 0}, {10, 0}}, false, false, false, true},  // one on each foot
  };
  for (bool dead : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (dead ? " on a dead ragdoll" : " on a standing ragdoll"));
      // Each row needs a ragdoll with free slots: on a shared one the helmet would be refused
      // because the gas mask had already set mask.
      stick& r = ragdoll();
      if (dead) r.stayOff();
      Naocare& w = wearable(c.name);
      const auto before = probe();
      // The touch lands on part 5, which carries none of the expected pieces: the wearable's name
      // decides where clothing appears, not the part touched.
      w.onCollisionEnter(touching(r, 5));
      EXPECT_EQ(shownPieces(r), c.pieces);
      EXPECT_TRUE(slots(r, c.naocare, c.mask, c.medal, c.boots));
      EXPECT_FALSE(pressed(w));
      EXPECT_EQ(d.pressedInst.get(), nullptr);
      // Two probe() calls with nothing between them differ by one, hence the - 1.
      EXPECT_EQ(probe() - before - 1, 0u) << "dressing is silent";
      EXPECT_TRUE(gone(w));
    }
  }
}

TEST_F(WearableTest, AHelmetOverAGasMaskStaysInTheHandButGlassesGoOn) {
  stick& r = ragdoll();
  wearable("gasMask1(Clone)").onCollisionEnter(touching(r, 0));
  // The list ends with a second gas mask, so a cover is refused for the taken slot even when it is
  // of the kind already worn.
  for (const char* cover : {"helmet1(Clone)", "helmet3(Clone)", "helmetSpartan1(Clone)", "gasMask1(Clone)"}) {
    SCOPED_TRACE(cover);
    Naocare& helmet = wearable(cover);
    helmet.onCollisionEnter(touching(r, 0));
    EXPECT_TRUE(pressed(helmet)) << "still held";
    EXPECT_EQ(d.pressedInst.get(), &helmet.object());
    EXPECT_FALSE(gone(helmet));
    scene.destroy(&helmet.object());
  }
  wearable("naocare1(Clone)").onCollisionEnter(touching(r, 0));
  wearable("medal1(Clone)").onCollisionEnter(touching(r, 1));
  wearable("boots(Clone)").onCollisionEnter(touching(r, 9));
  // Piece {0, 2} is still the gas mask's, and none of the helmets' {0, 3}, {0, 4} or {0, 5} has
  // appeared: a refusal changes nothing on the ragdoll.
  EXPECT_EQ(shownPieces(r), (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 0}, {8, 0}, {10, 0}}));
  EXPECT_TRUE(slots(r, true, true, true, true));
}

TEST_F(WearableTest, ASecondMedalIsRefusedButAnotherRagdollTakesIt) {
  stick& first = ragdoll();
  stick& second = ragdoll();
  wearable("medal1(Clone)").onCollisionEnter(touching(first, 1));
  Naocare& again = wearable("medal1(Clone)");
  again.onCollisionEnter(touching(first, 1));
  EXPECT_TRUE(pressed(again));
  EXPECT_FALSE(gone(again));
  // The very object that was refused is used again, so a refusal must leave it held and able to
  // dress the next ragdoll.
  again.onCollisionEnter(touching(second, 2));
  EXPECT_FALSE(pressed(again));
  EXPECT_TRUE(gone(again));
  EXPECT_TRUE(second.medal);
  EXPECT_TRUE(shown(second, 1, 0));
}

TEST_F(WearableTest, LeftAsItWasWhenDroppedUnknownOrTheClothingIsMissing) {
  struct Case {
    const char* what;
    const char* name;
    bool held;
    bool bare;  // the ragdoll was made without clothing
  };
  // The name has to match whole and in case, with its "(Clone)" ending. In the last row the name
  // is known but there is nothing to show, and then the slot must stay free too.
  const Case cases[] = {
      {"dropped, not held", "helmet1(Clone)", false, false},
      {"a name with no row", "helmet2(Clone)", true, false},
      {"a name differing in case", "Boots(Clone)", true, false},
      {"the template's own name", "boots", true, false},
      {"a ragdoll without clothing", "boots(Clone)", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stick& r = c.bare ? *makeRagdoll("Stick(Clone)", false, "human", {-20, 3}).get<stick>() : ragdoll();
    Naocare& w = wearable(c.name, c.held);
    w.onCollisionEnter(touching(r, 8));
    EXPECT_EQ(pressed(w), c.held);
    EXPECT_TRUE(slots(r, false, false, false, false));
    if (!c.bare) {
      EXPECT_TRUE(shownPieces(r).empty());
    }
    EXPECT_FALSE(gone(w));
  }
}

}  // namespace
