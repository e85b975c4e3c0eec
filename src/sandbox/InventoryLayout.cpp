/*
 * Looks up panel and delete zone heights; pages outside 1 to 3 give the closed layout.
 */
#include "sandbox/InventoryLayout.h"

namespace sandbox {

InventoryLayout inventoryPage(int page) {
  switch (page) {
    case 1: return {10.5f, -398};
    case 2: return {-71.5f, -804};
    case 3: return {-54.5f, -720};
    default: return kInventoryClosed;
  }
}

}  // namespace sandbox
