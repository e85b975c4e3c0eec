#pragma once
#include <string>
#include <string_view>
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
/// name with a capital) sorted by the info's order. The game's own items come first; each item
/// pack's follow on pages of their own, the list's title naming the pack. More items than fit on
/// the list are shown a page at a time; the arrows and the mouse wheel turn the pages. Typing while the list is
/// open narrows it to the items whose shown name holds the typed text (any case); Backspace
/// takes a letter back, Enter spawns the first match. On a phone the search field opens the
/// screen keyboard.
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
  /// The list's heading: its own text over the game's items, the pack's name over a pack's.
  sb::Ref<sb::Label> titleLabel;
  /// The page arrows; hidden while everything fits on one page.
  sb::Ref<sb::Object> prevButton, nextButton;
  /// Shows the search text (or its hint while empty).
  sb::Ref<sb::Label> searchLabel;

  /// Builds the slots the first time the list opens.
  void awake() override;
  /// Turns pages with the mouse wheel while the list is open.
  void update() override;
  void onDisable() override;

  /// The search field: opens the screen keyboard.
  void OnClickSearch();
  void OnClickNextPage() { showPage(page_ + 1); }
  void OnClickPrevPage() { showPage(page_ - 1); }

  /// Shows page `page` (wrapping round at either end).
  void showPage(int page);
  int page() const { return page_; }
  int pageCount() const;
  /// The slots in list order.
  const std::vector<sb::Ref<sb::Object>>& entries() const { return entries_; }

  /// Narrows the list to the matches of query and shows their first page.
  void setQuery(std::string query);
  const std::string& query() const { return query_; }
  /// The slots that match the query, in list order (all of them for an empty one).
  std::vector<sb::Object*> matches() const;
  /// The shown name of the pack the slot's item comes from; empty for the game's own items.
  std::string packOf(const sb::Object& slot) const;
  /// Spawns the first match as its slot would; false when nothing matches or the query is empty.
  bool spawnFirstMatch();
  /// A title matches when it holds the query, letters compared without case; an empty or
  /// blank query matches everything.
  static bool titleMatches(std::string_view title, std::string_view query);

 private:
  void build();
  void readTyping();
  void showSearch();
  /// Where each entry sits among the shown slots (-1: not shown by the query); a pack starts
  /// on a fresh page. Returns how many places the pages take.
  int layout(std::vector<int>& at) const;

  std::vector<sb::Ref<sb::Object>> entries_;
  std::vector<std::string> titles_;
  std::vector<std::string> packs_;    // per entry: the pack's shown name, empty for the game's own
  std::vector<std::string> packIds_;  // per entry: the pack's id, which starts its pages
  std::string heading_;             // the title's own text
  std::string query_;
  bool keyboardShown_ = false;
  int page_ = 0;
};
