#pragma once

namespace sandbox {

/// Where the inventory panel and the delete zone sit (y of their anchored positions) for a
/// page of the open inventory, or for the closed one.
struct InventoryLayout {
  float panelY;
  float binY;
};

/// Page 1, 2 or 3 of the open inventory.
InventoryLayout inventoryPage(int page);
/// The closed inventory.
inline constexpr InventoryLayout kInventoryClosed{63, -136};

}  // namespace sandbox
