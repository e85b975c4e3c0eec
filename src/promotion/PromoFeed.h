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

/// What was read from a feed. Fields are read in a fixed order (each slot's link then its
/// picture, slot by slot, then the weights) and reading stops at the first field that cannot be
/// read: `fieldsRead` counts the text fields and weights read before it, and the panels keep
/// those and leave the rest as they were. `problem` says why reading stopped (a message for the
/// log); a feed is usable only when it is empty.
struct FeedParse {
  PromoFeed feed;       ///< every slot present; links, pictures and weights as far as read
  int fieldsRead = 0;   ///< text fields first, then weights (`feed.weights` holds those read)
  std::string problem;  ///< empty when every field was read and the feed can be used
  bool complete() const { return problem.empty(); }
};

/// Longest feed text read; a real feed is a few hundred bytes, so anything this big is not one.
inline constexpr std::size_t kMaxFeedBytes = 64 * 1024;
/// Slots of the weighted feed and of the fixed one.
inline constexpr int kWeightedSlots = 5;
inline constexpr int kFixedSlots = 2;

/// Reads the five-slot feed: a store link and a picture address per slot, then five weights.
/// Every field sits between its own start and end marker, verbatim (no trimming); where a marker
/// appears more than once its first place counts. Reading stops at a field whose marker is
/// missing or whose end marker comes before the field starts, and at a weight that is not a
/// decimal integer (white space around it allowed), is negative or out of range; a text that is
/// too long is not read at all, and weights adding up to 0 leave nothing to draw. Addresses are
/// not judged here: an unused slot may well be empty.
FeedParse parseWeightedFeed(std::string_view text);
/// Reads the two-slot feed: the first two store links and picture addresses, nothing else
/// (markers of further slots and weights may be present and are ignored), with the same rules.
FeedParse parseFixedFeed(std::string_view text);

}  // namespace promotion
