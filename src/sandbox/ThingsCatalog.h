#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Label;
class Object;
template <class T> class Fields;
}  // namespace sb

/// The things list's slots, made from the item templates themselves: every template whose
/// root carries a ThingInfo gets a slot (a copy of `slot`, named "Thing" + the template's
/// name with a capital) sorted by the info's order. More items than fit on the list are shown
/// a page at a time; the arrows and the mouse wheel turn the pages.
class ThingsCatalog : public sb::Component {
 public:
  static constexpr const char* kTypeName = "ThingsCatalog";
  static void reflect(sb::Fields<ThingsCatalog>& f);

  /// The slot every entry is copied from (kept inactive in content, below this object).
  sb::Ref<sb::Object> slot;
  int columns = 9;
  int rows = 5;
  /// Where the first slot sits and how far apart slots are, in the list's canvas units.
  sb::Vec2 firstSlot{20, -20};
  sb::Vec2 step{136, -136};
  sb::Ref<sb::Label> pageLabel;
  /// The page arrows; hidden while everything fits on one page.
  sb::Ref<sb::Object> prevButton, nextButton;

  /// Builds the slots the first time the list opens.
  void awake() override;
  /// Turns pages with the mouse wheel while the list is open.
  void update() override;

  void OnClickNextPage() { showPage(page_ + 1); }
  void OnClickPrevPage() { showPage(page_ - 1); }

  /// Shows page `page` (wrapping round at either end).
  void showPage(int page);
  int page() const { return page_; }
  int pageCount() const;
  /// The slots in list order.
  const std::vector<sb::Ref<sb::Object>>& entries() const { return entries_; }

 private:
  void build();

  std::vector<sb::Ref<sb::Object>> entries_;
  int page_ = 0;
};
