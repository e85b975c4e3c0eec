#include "promotion/PromoChoice.h"

#include <cassert>
#include <cstdint>

#include "platform/services/LinkAddress.h"
#include "platform/services/LinkOpener.h"

namespace promotion {
namespace {

PromoPick checked(const PromoFeed& feed, int slot, sb::PlatformKind platform) {
  PromoPick out;
  std::string why = slotProblem(feed.slots[static_cast<std::size_t>(slot)], platform);
  if (!why.empty()) {
    // Slots are counted from 0 in code and from 1 in messages, so index 0 is reported as "slot 1".
    out.problem = "slot " + std::to_string(slot + 1) + ": " + why;
    return out;
  }
  out.slot = slot;
  return out;
}

}  // namespace

std::string slotProblem(const PromoSlot& slot, sb::PlatformKind platform) {
  if (std::string why = sb::linkProblem(slot.link, platform); !why.empty()) {
    return "store link " + sb::addressForLog(slot.link) + ": " + why;
  }
  if (std::string why = sb::webAddressProblem(slot.picture); !why.empty()) {
    return "picture address " + sb::addressForLog(slot.picture) + ": " + why;
  }
  return {};
}

PromoPick pickWeighted(const PromoFeed& feed, int z, std::string_view ownStorePage, sb::PlatformKind platform) {
  assert(feed.slots.size() == static_cast<std::size_t>(kWeightedSlots) && feed.weights.size() == feed.slots.size());
  // 64 bits: five weights of up to INT_MAX each cannot wrap the running sum.
  std::int64_t sum = 0;
  int chosen = -1;
  for (std::size_t i = 0; i < feed.weights.size(); ++i) {
    sum += feed.weights[i];
    if (z < sum) {
      chosen = static_cast<int>(i);
      break;
    }
  }
  if (chosen < 0) return {};
  // The stand-in is fixed (slot 1 gives way to slot 2, every other slot to slot 1) and taken
  // without a further check, so a feed naming this game in the stand-in slot too shows it.
  if (feed.slots[static_cast<std::size_t>(chosen)].link == ownStorePage) chosen = chosen == 0 ? 1 : 0;
  return checked(feed, chosen, platform);
}

PromoPick pickFixed(const PromoFeed& feed, std::string_view ownStorePage, sb::PlatformKind platform) {
  assert(feed.slots.size() >= static_cast<std::size_t>(kFixedSlots));
  return checked(feed, feed.slots[0].link == ownStorePage ? 1 : 0, platform);
}

}  // namespace promotion
