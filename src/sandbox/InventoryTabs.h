#pragma once
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Object;
template <class T> class Fields;
}  // namespace sb

/// The inventory's page buttons show which page is open: the open page's button takes
/// `openSprite` and its number (a child "Number" label) `openNumber`; the others, and all three
/// while the inventory is closed, keep the look content gave them. It follows display's
/// inventory state each frame, whichever handler changed it.
class InventoryTabs : public sb::Component {
 public:
  static constexpr const char* kTypeName = "InventoryTabs";
  static void reflect(sb::Fields<InventoryTabs>& f);

  /// The buttons of pages 1, 2 and 3.
  std::vector<sb::Ref<sb::Object>> tabs;
  sb::Sprite openSprite;
  sb::Color openNumber{0.12f, 0.15f, 0.18f, 1};

  void start() override;
  void update() override;
  /// The page whose button shows it open; 0 while the inventory is closed.
  int shownPage() const { return shown_; }

 private:
  std::vector<sb::Sprite> sprites_;
  std::vector<sb::Color> numbers_;
  int shown_ = -1;
};
