// The feeds a panel may download, good and damaged, and the slot each one leads to.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int kAllFields = 15;  // ten links and pictures, five weights

struct WeightedCase {
  const char* name;
  std::string text;
  int z;
  int slot;             // 1-based; 0 = nothing shown
  bool usable = true;   // every field read and something to draw from
  int read = kAllFields;  // fields read before reading stopped
  PlatformKind platform = PlatformKind::Other;
};

TEST(WeightedFeed, EachFeedLeadsToItsSlotOrToNothing) {
  const std::string good = feedText(fiveGames(), kEven);
  std::string cut = good.substr(0, good.find("KRAJ10!!!"));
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
      // A slot that is this game gives way: slot 1 to 2, every other slot to 1, and the stand-in
      // is taken as it is, even when it is this game too.
      {"slot 1 is this game", feedText(ownAt({1}), kEven), 5, 2},
      {"slot 2 is this game", feedText(ownAt({2}), kEven), 35, 1},
      {"slots 1 and 2 are this game, slot 2 drawn", feedText(ownAt({1, 2}), kEven), 35, 1},
      {"slot 4 is this game", feedText(ownAt({4}), kEven), 85, 1},
      {"slots 4 and 1 are this game, slot 4 drawn", feedText(ownAt({1, 4}), kEven), 85, 1},
      {"a line break after this game's link keeps it from opening",
       feedText(with(fiveGames(), 1, {kOwn + "\n", gamePicture(1)}), kEven), 5, 0},
      // Addresses: links the system may open, pictures over http(s) only.
      {"store scheme of this phone", feedText(with(fiveGames(), 1, {"market://details?id=x", gamePicture(1)}), kEven),
       5, 1, true, kAllFields, PlatformKind::Android},
      {"store scheme of the other phone",
       feedText(with(fiveGames(), 1, {"itms-apps://apps.example.com/x", gamePicture(1)}), kEven), 5, 0, true,
       kAllFields, PlatformKind::Android},
      {"link that runs script", feedText(with(fiveGames(), 1, {"javascript:alert(1)", gamePicture(1)}), kEven), 5, 0},
      {"link to a file", feedText(with(fiveGames(), 2, {"file:///etc/passwd", gamePicture(2)}), kEven), 35, 0},
      {"picture from a file", feedText(with(fiveGames(), 1, {gameLink(1), "file:///etc/passwd"}), kEven), 5, 0},
      {"picture over ftp", feedText(with(fiveGames(), 1, {gameLink(1), "ftp://pics.example.com/a.png"}), kEven), 5, 0},
      {"empty slot drawn", feedText(with(fiveGames(), 3, {"", ""}), kEven), 65, 0},
      {"empty slot never drawn", feedText(with(fiveGames(), 3, {"", ""}), {"50", "50", "0", "0", "0"}), 65, 2},
      // A marker written twice counts where it first stands.
      {"repeated start marker", good + linkField(1, gameLink(9)), 5, 1},
      {"repeated end marker", good + "KRAJ4!!!", 35, 2},
      {"repeated weight", good + weightField(1, "0"), 5, 1},
      // Reading stops at the first field it cannot read; nothing is shown.
      {"empty text", "", 0, 0, false, 0},
      {"missing start marker", good.substr(good.find("KRAJ!!!")), 0, 0, false, 0},
      {"missing weight marker", feedText(fiveGames(), {"30", "30"}) + "END3!!!", 0, 0, false, 12},
      {"truncated", cut, 0, 0, false, 9},
      {"end marker before its start", "KRAJ!!!" + good, 0, 0, false, 0},
      {"word for a weight", feedText(fiveGames(), {"thirty", "30", "20", "10", "10"}), 0, 0, false, 10},
      {"digits and letters", feedText(fiveGames(), {"30", "30x", "20", "10", "10"}), 0, 0, false, 11},
      {"fraction", feedText(fiveGames(), {"30", "30", "2.5", "10", "10"}), 0, 0, false, 12},
      {"empty weight", feedText(fiveGames(), {"30", "30", "20", "", "10"}), 0, 0, false, 13},
      {"sign alone", feedText(fiveGames(), {"30", "30", "20", "10", "-"}), 0, 0, false, 14},
      {"negative weight", feedText(fiveGames(), {"-50", "100", "20", "10", "10"}), 0, 0, false, 10},
      {"weight beyond 32 bits", feedText(fiveGames(), {"4294967296", "0", "0", "0", "0"}), 0, 0, false, 10},
      {"weights adding up to 0", feedText(fiveGames(), {"0", "0", "0", "0", "-0"}), 0, 0, false},
      {"huge feed", good + std::string(promotion::kMaxFeedBytes, ' '), 0, 0, false, 0},
  };
  for (const WeightedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const promotion::FeedParse parsed = promotion::parseWeightedFeed(c.text);
    EXPECT_EQ(parsed.fieldsRead, c.read) << parsed.problem;
    EXPECT_EQ(parsed.feed.weights.size(), static_cast<std::size_t>(std::max(0, c.read - 10)));
    ASSERT_EQ(parsed.complete(), c.usable) << parsed.problem;
    if (!c.usable) continue;
    const promotion::PromoPick pick = promotion::pickWeighted(parsed.feed, c.z, kOwn, c.platform);
    EXPECT_EQ(pick.slot ? *pick.slot + 1 : 0, c.slot) << pick.problem;
  }
}

TEST(WeightedFeed, ValuesAreTakenVerbatim) {
  const std::string text = feedText(with(fiveGames(), 2, {" https://a.example.com/x", "p\nq"}), kEven);
  const promotion::FeedParse parsed = promotion::parseWeightedFeed(text);
  ASSERT_TRUE(parsed.complete()) << parsed.problem;
  EXPECT_EQ(parsed.feed.slots[1].link, " https://a.example.com/x");
  EXPECT_EQ(parsed.feed.slots[1].picture, "p\nq");
  EXPECT_EQ(parsed.feed.weights, (std::vector<int>{30, 30, 20, 10, 10}));
  // A damaged field is named, so whoever keeps the feed knows what to fix.
  EXPECT_NE(promotion::parseWeightedFeed(feedText(fiveGames(), {"30", "30", "x", "10", "10"})).problem.find("START3!!!"),
            std::string::npos);
}

TEST(WeightedFeed, ReadingKeepsTheFieldsBeforeTheOneItCannotRead) {
  // Without "START3!!!" the ten text fields and the first two weights are read.
  const promotion::FeedParse noThird =
      promotion::parseWeightedFeed(feedText(fiveGames(), {"40", "60"}) + weightField(4, "0") + weightField(5, "0"));
  EXPECT_FALSE(noThird.complete());
  EXPECT_NE(noThird.problem.find("START3!!!"), std::string::npos) << noThird.problem;
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(noThird.feed.slots[static_cast<std::size_t>(n - 1)], (promotion::PromoSlot{gameLink(n), gamePicture(n)}));
  }
  EXPECT_EQ(noThird.feed.weights, (std::vector<int>{40, 60}));
  // A repeated marker is read at its first place: the second value is never seen.
  const promotion::FeedParse twice = promotion::parseWeightedFeed(
      linkField(1, "https://first.example.com/") + feedText(fiveGames(), kEven) + weightField(2, "99"));
  ASSERT_TRUE(twice.complete()) << twice.problem;
  EXPECT_EQ(twice.feed.slots[0].link, "https://first.example.com/");
  EXPECT_EQ(twice.feed.weights[1], 30);
}

struct FixedCase {
  const char* name;
  std::string text;
  int slot;           // 1-based; 0 = nothing shown
  int read = 4;       // fields read before reading stopped; all four make the feed usable
};

TEST(FixedFeed, EachFeedLeadsToItsSlotOrToNothing) {
  const auto two = [](std::vector<FeedSlot> s) {
    s.resize(2);
    return s;
  };
  const std::string good = feedText(two(fiveGames()));
  const FixedCase cases[] = {
      {"two games", good, 1},
      {"also slots 3 to 5 and weights, ignored", feedText(fiveGames(), {"x", "y"}) + "POCETAK5!!!", 1},
      {"slot 1 is this game", feedText(two(ownAt({1}))), 2},
      {"both are this game: slot 2 as it is", feedText(two(ownAt({1, 2}))), 2},
      {"slot 1 picture not on the web", feedText(two(with(fiveGames(), 1, {gameLink(1), "data:image/png;base64,AA"}))), 0},
      {"repeated marker", good + linkField(2, gameLink(5)), 1},
      {"missing end marker of slot 2's picture", good.substr(0, good.find("KRAJ4!!!")), 0, 3},
      {"empty text", "", 0, 0},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const promotion::FeedParse parsed = promotion::parseFixedFeed(c.text);
    EXPECT_EQ(parsed.fieldsRead, c.read) << parsed.problem;
    ASSERT_EQ(parsed.complete(), c.read == 4) << parsed.problem;
    if (!parsed.complete()) continue;
    EXPECT_TRUE(parsed.feed.weights.empty());
    const promotion::PromoPick pick = promotion::pickFixed(parsed.feed, kOwn, PlatformKind::Other);
    EXPECT_EQ(pick.slot ? *pick.slot + 1 : 0, c.slot) << pick.problem;
    if (!pick.slot) {
      EXPECT_FALSE(pick.problem.empty());
    }
  }
}

}  // namespace
