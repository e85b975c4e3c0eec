#pragma once
// Where each wearable's clothing hides inside a ragdoll and which slot of the ragdoll
// controller it takes, by the wearable's copy name.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

class stick;

namespace ragdollitems {

/// A child of a child of the ragdoll's root: root child `part`, then its child `piece`.
struct ClothingSpot {
  int part = 0;
  int piece = 0;
};

struct WearableRow {
  std::string_view name;
  bool stick::*slot = nullptr;
  /// The pieces shown; boots show two, the others one (the second spot then unused).
  std::array<ClothingSpot, 2> spots{};
  std::size_t spotCount = 1;
};

/// The row for a wearable's own object name, or nullptr when the name is no wearable.
const WearableRow* wearableRow(std::string_view objectName);

/// Every row, for content checks.
std::span<const WearableRow> wearableRows();

}  // namespace ragdollitems
