#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace promotion {

/// One promoted game as a feed names it: its store page and the picture that advertises it.
struct PromoSlot {
  std::string link;
  std::string picture;
  bool operator==(const PromoSlot&) const = default;
};

/// What a feed holds once read: two or five slots and, for the weighted feed, one percentage
/// weight per slot.
struct PromoFeed {
  std::vector<PromoSlot> slots;
  std::vector<int> weights;  ///< empty for the two-slot feed
};

/// A feed, or why the downloaded text was not one (a message for the log).
struct FeedParse {
  std::optional<PromoFeed> feed;
  std::string problem;
};

/// Longest feed text read; a real feed is a few hundred bytes, so anything this big is not one.
inline constexpr std::size_t kMaxFeedBytes = 64 * 1024;
/// Slots of the weighted feed and of the fixed one.
inline constexpr int kWeightedSlots = 5;
inline constexpr int kFixedSlots = 2;

/// Reads the five-slot feed: a store link and a picture address per slot, then five weights.
/// Every field sits between its own start and end marker, verbatim (no trimming). The whole
/// feed is refused when it is too long, when a marker it needs is missing or appears twice,
/// when an end marker comes before its field starts, or when a weight is not a decimal
/// integer (white space around it allowed), is negative or out of range, or when the weights
/// add up to 0. Addresses are not judged here: an unused slot may well be empty.
FeedParse parseWeightedFeed(std::string_view text);
/// Reads the two-slot feed: the first two store links and picture addresses, nothing else
/// (markers of further slots and weights may be present and are ignored), with the same rules.
FeedParse parseFixedFeed(std::string_view text);

}  // namespace promotion
