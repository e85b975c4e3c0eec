#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/PlatformIdentity.h"
#include "promotion/PromoFeed.h"

namespace promotion {

/// The slot a panel shows (0-based), or none. `problem` says why none when the feed is at fault
/// (a link or picture address that may not be used); it stays empty when the draw simply fell
/// beyond the weights, which the feed intends.
struct PromoPick {
  std::optional<int> slot;
  std::string problem;
};

/// The weighted choice for a draw `z` in [0, 100): the first slot whose running sum of weights
/// is above z. A slot linking to `ownStorePage` gives way (slot 1 to slot 2, every other slot
/// to slot 1), and the slot standing in is taken without a further check. The chosen slot's
/// addresses must be usable on `platform`.
PromoPick pickWeighted(const PromoFeed& feed, int z, std::string_view ownStorePage, sb::PlatformKind platform);
/// The fixed choice of the two-slot feed: slot 1, or slot 2 when slot 1 is this game (whatever
/// slot 2 is). The chosen slot's addresses must be usable on `platform`.
PromoPick pickFixed(const PromoFeed& feed, std::string_view ownStorePage, sb::PlatformKind platform);
/// Why a slot may not be shown: its store link must be one the system may open here (http(s),
/// or this phone's store scheme) and its picture an http(s) address. Empty when it may.
std::string slotProblem(const PromoSlot& slot, sb::PlatformKind platform);

}  // namespace promotion
