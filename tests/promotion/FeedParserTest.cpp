// The feeds a panel may download, good and damaged, and the slot each one leads to.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "promotion/FeedText.h"
#include "promotion/PromoChoice.h"
#include "promotion/PromoFeed.h"

namespace {

using namespace promotest;
using promotion::PromoFeed;
using sb::PlatformKind;

// The link that stands for this game; a slot carrying exactly this text is never to be picked.
const std::string kOwn = "https://store.example.com/stickbox";

std::vector<FeedSlot> with(std::vector<FeedSlot> slots, int n, FeedSlot s) {
  // n counts from 1 and must name an existing slot, as the index is not checked. The vector is
  // taken by value, so the caller's slots stay as they were.
  slots[static_cast<std::size_t>(n - 1)] = std::move(s);
  return slots;
}
std::vector<FeedSlot> ownAt(std::initializer_list<int> slots) {
  std::vector<FeedSlot> s = fiveGames();
  for (int n : slots) s[static_cast<std::size_t>(n - 1)].link = kOwn;
  return s;
}
// Unequal weights that add up to 100, given as text because feedText writes them into the feed as
// they are.
const std::vector<std::string> kEven = {"30", "30", "20", "10", "10"};

// Weights 0, 100, 0, 0, 0; every field written last to first, with other text between them.
std::string reversedFeed() {
  std::string out = "promoted games, newest first\n";
  // Only slot 2 has a share. The running sums are 0, 100, 100, 100, 100, so a draw of 10 passes
  // slot 1 (10 < 0 is false) and stops at slot 2.
  for (int n = 5; n >= 1; --n) out += weightField(n, n == 2 ? "100" : "0") + " -- ";
  for (int n = 5; n >= 1; --n) out += pictureField(n, gamePicture(n)) + "\r\n" + linkField(n, gameLink(n)) + "\n\n";
  return out;
}

struct WeightedCase {
  const char* name;
  std::string text;
  // The drawn number, from 0 to 99 in these cases. It is passed in, so no random source is
  // involved.
  int z;
  int slot;  // 1-based; 0 = nothing shown
  // When false, z and slot are not looked at, because there is no feed to pick from.
  bool parses = true;
  PlatformKind platform = PlatformKind::Other;
};

TEST(WeightedFeed, EachFeedLeadsToItsSlotOrToNothing) {
  const std::string good = feedText(fiveGames(), kEven);
  // KRAJ10 closes the picture of slot 5 (field 2 * 5), so the text ends inside that value and all
  // the weights are lost with it.
  std::string cut = good.substr(0, good.find("KRAJ10!!!"));
  // With 20, 20, 20, 0, 0 the sums stop at 60: 59 still falls in slot 3, while 60 is below no sum
  // and shows nothing. Five weights of 2147483647 would overflow a 32-bit total, yet 99 must land
  // in slot 1. White space and a plus sign are accepted around a weight, and "-0" reads as zero,
  // but a total of zero refuses the feed. The link with a line break differs from this game's
  // link, so no other slot steps in, and it is still not opened.
  const WeightedCase cases[] = {
      // The draw walks the running sums 30, 60, 80, 90, 100 with a strict comparison.
      {"first of slot 1", good, 0, 1}, {"last of slot 1", good, 29, 1}, {"first of slot 2", good, 30, 2},
      {"last of slot 2", good, 59, 2}, {"slot 3", good, 60, 3}, {"end of slot 3", good, 79, 3},
      {"slot 4", good, 80, 4}, {"end of slot 4", good, 89, 4}, {"slot 5", good, 90, 5}, {"end of slot 5", good, 99, 5},
      {"weights short of 100, drawn inside", feedText(fiveGames(), {"20", "20", "20", "0", "0"}), 59, 3},
      {"weights short of 100, drawn past them", feedText(fiveGames(), {"20", "20", "20", "0", "0"}), 60, 0},
      {"weight past 100 is never reached", feedText(fiveGames(), {"100", "50", "0", "0", "0"}), 99, 1},
      {"white space and line breaks around weights",
       feedText(fiveGames(), {" 30", "\n30\r\n", "\t20 ", "+10", "10"}), 55, 2},
      {"largest weights do not wrap the sum", feedText(fiveGames(), std::vector<std::string>(5, "2147483647")), 99, 1},
      {"fields in any order with text between", reversedFeed(), 10, 2},
      // This game is never advertised: slot 1 gives way to 2, every other slot to 1, and when
      // the stand-in is this game too nothing is shown.
      {"slot 1 is this game", feedText(ownAt({1}), kEven), 5, 2},
      {"slot 2 is this game", feedText(ownAt({2}), kEven), 35, 1},
      {"slots 1 and 2 are this game", feedText(ownAt({1, 2}), kEven), 35, 0},
      {"slot 4 is this game", feedText(ownAt({4}), kEven), 85, 1},
      {"slots 4 and 1 are this game", feedText(ownAt({1, 4}), kEven), 85, 0},
      {"a line break after this game's link keeps it from opening",
       feedText(with(fiveGames(), 1, {kOwn + "\n", gamePicture(1)}), kEven), 5, 0},
      // Addresses: links the system may open, pictures over http(s) only.
      {"store scheme of this phone", feedText(with(fiveGames(), 1, {"market://details?id=x", gamePicture(1)}), kEven),
       5, 1, true, PlatformKind::Android},
      {"store scheme of the other phone",
       feedText(with(fiveGames(), 1, {"itms-apps://apps.example.com/x", gamePicture(1)}), kEven), 5, 0, true,
       PlatformKind::Android},
      {"link that runs script", feedText(with(fiveGames(), 1, {"javascript:alert(1)", gamePicture(1)}), kEven), 5, 0},
      {"link to a file", feedText(with(fiveGames(), 2, {"file:///etc/passwd", gamePicture(2)}), kEven), 35, 0},
      {"picture from a file", feedText(with(fiveGames(), 1, {gameLink(1), "file:///etc/passwd"}), kEven), 5, 0},
      {"picture over ftp", feedText(with(fiveGames(), 1, {gameLink(1), "ftp://pics.example.com/a.png"}), kEven), 5, 0},
      {"empty slot drawn", feedText(with(fiveGames(), 3, {"", ""}), kEven), 65, 0},
      {"empty slot never drawn", feedText(with(fiveGames(), 3, {"", ""}), {"50", "50", "0", "0", "0"}), 65, 2},
      // Damage refuses the whole feed.
      {"empty text", "", 0, 0, false},
      {"missing start marker", good.substr(good.find("KRAJ!!!")), 0, 0, false},
      {"missing weight marker", feedText(fiveGames(), {"30", "30"}) + "END3!!!", 0, 0, false},
      {"truncated", cut, 0, 0, false},
      {"repeated start marker", good + linkField(1, gameLink(9)), 0, 0, false},
      {"repeated end marker", good + "KRAJ4!!!", 0, 0, false},
      {"end marker before its start", "KRAJ!!!" + good.substr(0, good.find("KRAJ!!!")) + good.substr(good.find("KRAJ!!!") + 7),
       0, 0, false},
      {"word for a weight", feedText(fiveGames(), {"thirty", "30", "20", "10", "10"}), 0, 0, false},
      {"digits and letters", feedText(fiveGames(), {"30", "30x", "20", "10", "10"}), 0, 0, false},
      {"fraction", feedText(fiveGames(), {"30", "30", "2.5", "10", "10"}), 0, 0, false},
      {"empty weight", feedText(fiveGames(), {"30", "30", "20", "", "10"}), 0, 0, false},
      {"sign alone", feedText(fiveGames(), {"30", "30", "20", "10", "-"}), 0, 0, false},
      {"negative weight", feedText(fiveGames(), {"-50", "100", "20", "10", "10"}), 0, 0, false},
      {"weight beyond 32 bits", feedText(fiveGames(), {"4294967296", "0", "0", "0", "0"}), 0, 0, false},
      {"weights adding up to 0", feedText(fiveGames(), {"0", "0", "0", "0", "-0"}), 0, 0, false},
      {"huge feed", good + std::string(promotion::kMaxFeedBytes, ' '), 0, 0, false},
  };
  for (const WeightedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const promotion::FeedParse parsed = promotion::parseWeightedFeed(c.text);
    // This stops the test on a mismatch, since the code below reads the feed and must not do so
    // when there is none.
    ASSERT_EQ(parsed.feed.has_value(), c.parses) << parsed.problem;
    if (!parsed.feed) {
      EXPECT_FALSE(parsed.problem.empty());
      continue;
    }
    const promotion::PromoPick pick = promotion::pickWeighted(*parsed.feed, c.z, kOwn, c.platform);
    // The pick holds a zero-based slot or nothing; adding 1 leaves 0 free to mean that nothing is
    // shown, as in the table.
    EXPECT_EQ(pick.slot ? *pick.slot + 1 : 0, c.slot) << pick.problem;
    if (pick.slot) {
      // Checked for every pick, whichever slot the table expects.
      EXPECT_NE(parsed.feed->slots[static_cast<std::size_t>(*pick.slot)].link, kOwn);
    }
  }
}

TEST(WeightedFeed, ValuesAreTakenVerbatim) {
  // The link starts with a space and the picture contains a line break. Both must come back
  // unchanged, unlike weights, which are read as numbers with the white space around them dropped.
  const std::string text = feedText(with(fiveGames(), 2, {" https://a.example.com/x", "p\nq"}), kEven);
  const promotion::FeedParse parsed = promotion::parseWeightedFeed(text);
  ASSERT_TRUE(parsed.feed) << parsed.problem;
  EXPECT_EQ(parsed.feed->slots[1].link, " https://a.example.com/x");
  EXPECT_EQ(parsed.feed->slots[1].picture, "p\nq");
  // The text weights arrive as integers in slot order.
  EXPECT_EQ(parsed.feed->weights, (std::vector<int>{30, 30, 20, 10, 10}));
  // A damaged field is named, so whoever keeps the feed knows what to fix.
  EXPECT_NE(promotion::parseWeightedFeed(feedText(fiveGames(), {"30", "30", "x", "10", "10"})).problem.find("START3!!!"),
            std::string::npos);
}

struct FixedCase {
  const char* name;
  std::string text;
  int slot;  // 1-based; 0 = nothing shown
  bool parses = true;
};

TEST(FixedFeed, EachFeedLeadsToItsSlotOrToNothing) {
  // Cuts the five ordinary slots down to the pair this kind of feed uses. It works on its own
  // copy.
  const auto two = [](std::vector<FeedSlot> s) {
    s.resize(2);
    return s;
  };
  const std::string good = feedText(two(fiveGames()));
  // Only the fields of slots 1 and 2 matter: the weights "x" and "y" and a second POCETAK5 would
  // each refuse a weighted feed, but do no harm here. POCETAK3 opens the link of slot 2 (2 * 2 - 1
  // = 3), so repeating that one does refuse the text. Slot 2 steps in only when slot 1 is this
  // game; a picture address that cannot be used in slot 1 shows nothing instead of moving on.
  const FixedCase cases[] = {
      {"two games", good, 1},
      {"also slots 3 to 5 and weights, ignored", feedText(fiveGames(), {"x", "y"}) + "POCETAK5!!!", 1},
      {"slot 1 is this game", feedText(two(ownAt({1}))), 2},
      {"both are this game", feedText(two(ownAt({1, 2}))), 0},
      {"slot 1 picture not on the web", feedText(two(with(fiveGames(), 1, {gameLink(1), "data:image/png;base64,AA"}))), 0},
      {"missing end marker of slot 2's picture", good.substr(0, good.find("KRAJ4!!!")), 0, false},
      {"repeated marker", good + "POCETAK3!!!", 0, false},
      {"empty text", "", 0, false},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const promotion::FeedParse parsed = promotion::parseFixedFeed(c.text);
    ASSERT_EQ(parsed.feed.has_value(), c.parses) << parsed.problem;
    if (!parsed.feed) continue;
    // This format carries no weights, so the list stays empty even when the text contains some.
    EXPECT_TRUE(parsed.feed->weights.empty());
    const promotion::PromoPick pick = promotion::pickFixed(*parsed.feed, kOwn, PlatformKind::Other);
    EXPECT_EQ(pick.slot ? *pick.slot + 1 : 0, c.slot) << pick.problem;
    if (!pick.slot) {
      // Showing nothing must come with a reason, also when the feed itself was sound.
      EXPECT_FALSE(pick.problem.empty());
    }
  }
}

}  // namespace
