#include "sandbox/ThingsCatalog.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/content/ContentPack.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInput.h"
#include "platform/input/TextEntry.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "sandbox/ThingInfo.h"
#include "sandbox/createInstance.h"

void ThingsCatalog::reflect(sb::Fields<ThingsCatalog>& f) {
  f.add("slot", &ThingsCatalog::slot)
      .add("columns", &ThingsCatalog::columns)
      .add("rows", &ThingsCatalog::rows)
      .add("firstSlot", &ThingsCatalog::firstSlot)
      .add("step", &ThingsCatalog::step)
      .add("pageLabel", &ThingsCatalog::pageLabel)
      .add("titleLabel", &ThingsCatalog::titleLabel)
      .add("prevButton", &ThingsCatalog::prevButton)
      .add("nextButton", &ThingsCatalog::nextButton)
      .add("searchLabel", &ThingsCatalog::searchLabel);
  f.handler("OnClickNextPage", &ThingsCatalog::OnClickNextPage).handler("OnClickPrevPage", &ThingsCatalog::OnClickPrevPage);
  f.handler("OnClickSearch", &ThingsCatalog::OnClickSearch);
}

void ThingsCatalog::awake() {
  // Content may set these to zero or less; their product is the divisor in layout(), pageCount()
  // and showPage(), so both must be at least 1.
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  // Must be read before showPage(), which writes over the title's text.
  if (const sb::Label* title = titleLabel.get()) heading_ = title->text;
  build();
  showPage(0);
}

namespace {

struct Item {
  sb::Object* templ;
  const ThingInfo* info;
  std::string packId;  // empty for the game's own
  std::string pack;    // its shown name
};

// A pack's templates are named "<pack id>:<name>"; the game's own have no separator.
std::string packIdOf(const std::string& templateName) {
  // For example "abc:lamp" gives "abc", and "lamp" gives an empty id.
  const auto cut = templateName.find(sb::ContentPack::kSeparator);
  return cut == std::string::npos ? std::string() : templateName.substr(0, cut);
}

std::string packTitle(const std::string& templateName, const std::string& id) {
  if (id.empty()) return {};
  // The id itself stands in for the title when there is no scene manager or its catalog knows no
  // pack for this template.
  if (const sb::SceneManager* m = sb::SceneManager::instance())
    if (const sb::ContentPack* p = m->catalog().packOf(templateName)) return p->title;
  return id;
}

std::string slotName(const std::string& templateName) {
  std::string n = templateName;
  // Only the first character is raised: "lamp" becomes "ThingLamp", "abc:lamp" becomes
  // "ThingAbc:lamp". The cast matters because toupper() is undefined for negative char values.
  if (!n.empty()) n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
  return "Thing" + n;
}

}  // namespace

void ThingsCatalog::build() {
  sb::Object* proto = slot.get();
  if (!proto) return;
  std::vector<Item> items;
  for (sb::Object* t : scene().templates())
    if (const auto* info = t->get<ThingInfo>()) {
      std::string id = packIdOf(t->name());
      std::string title = packTitle(t->name(), id);
      items.push_back({t, info, std::move(id), std::move(title)});
    }
  // Stable on the template order of equal entries would depend on file order; the name
  // makes the list the same on every machine. Each pack's items stand together after the game's.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    // An empty string sorts before any other, which puts the game's own items first. Keeping equal
    // ids adjacent is also what layout() relies on to give each pack one run of pages.
    if (a.packId != b.packId) return a.packId < b.packId;
    if (a.info->order != b.info->order) return a.info->order < b.info->order;
    return a.templ->name() < b.templ->name();
  });
  for (const Item& item : items) {
    sb::Object* entry = scene().spawn(proto);
    // A failed spawn is skipped before anything is pushed, so the four vectors stay in step.
    if (!entry) continue;
    entry->setName(slotName(item.templ->name()));
    entry->setParent(&object(), false);
    // Ties the slot to its item: the copied spawner now creates this template, both on a click and
    // from spawnFirstMatch().
    if (auto* spawner = entry->get<createInstance>()) spawner->realItem = item.templ;
    if (sb::Object* icon = entry->findChild("Icon"))
      if (auto* image = icon->get<sb::UiImage>()) image->sprite = item.info->icon;
    if (sb::Object* caption = entry->findChild("Caption"))
      if (auto* label = caption->get<sb::Label>()) label->text = item.info->title;
    entries_.emplace_back(entry);
    titles_.push_back(item.info->title);
    packs_.push_back(item.pack);
    packIds_.push_back(item.packId);
  }
}

bool ThingsCatalog::titleMatches(std::string_view title, std::string_view query) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!query.empty() && blank(static_cast<unsigned char>(query.front()))) query.remove_prefix(1);
  while (!query.empty() && blank(static_cast<unsigned char>(query.back()))) query.remove_suffix(1);
  // Blanks are trimmed from the ends only, so " BAR " finds "Oil barrel" while a blank inside the
  // query has to match.
  if (query.empty()) return true;
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  const auto it = std::search(title.begin(), title.end(), query.begin(), query.end(),
                              [&](char a, char b) { return lower(a) == lower(b); });
  return it != title.end();
}

std::vector<sb::Object*> ThingsCatalog::matches() const {
  std::vector<sb::Object*> out;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (sb::Object* e = entries_[i].get(); e && titleMatches(titles_[i], query_)) out.push_back(e);
  return out;
}

void ThingsCatalog::setQuery(std::string query) {
  query_ = std::move(query);
  showPage(0);
}

bool ThingsCatalog::spawnFirstMatch() {
  // An empty title matches only an empty or blank query, so this asks whether anything was really
  // typed; otherwise Enter would spawn the first item of the unfiltered list.
  if (!titleMatches("", query_)) {
    const std::vector<sb::Object*> found = matches();
    if (found.empty()) return false;
    if (auto* spawner = found.front()->get<createInstance>()) {
      spawner->OnClickCreate();
      return true;
    }
  }
  return false;
}

void ThingsCatalog::OnClickSearch() {
  sb::showScreenKeyboard(true);
  keyboardShown_ = true;
}

void ThingsCatalog::onDisable() {
  // The list closed: a keyboard it opened goes with it.
  if (!keyboardShown_) return;
  sb::showScreenKeyboard(false);
  keyboardShown_ = false;
}

std::string ThingsCatalog::packOf(const sb::Object& slot) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].get() == &slot) return packs_[i];
  return {};
}

int ThingsCatalog::layout(std::vector<int>& at) const {
  const int perPage = columns * rows;
  // Entries that are gone or filtered out keep -1 and take up no place.
  at.assign(entries_.size(), -1);
  int next = 0;
  const std::string* section = nullptr;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].get() || !titleMatches(titles_[i], query_)) continue;
    // Skips to the next page when the pack changes in mid-page. With 45 places a page and 50 items
    // before it, a pack starts at 50 + (45 - 5) = 90, the first place of the third page. If the
    // page is exactly full, nothing is skipped.
    if (section && *section != packIds_[i] && next % perPage != 0) next += perPage - next % perPage;
    section = &packIds_[i];
    at[i] = next++;
  }
  return next;
}

int ThingsCatalog::pageCount() const {
  const int perPage = columns * rows;
  std::vector<int> at;
  // Rounds up: 93 places at 45 a page give (93 + 44) / 45 = 3. The minimum of 1 keeps the modulo
  // in showPage() valid when nothing matches.
  return std::max(1, (layout(at) + perPage - 1) / perPage);
}

void ThingsCatalog::showPage(int page) {
  const int pages = pageCount();
  // The remainder of a negative number is negative in C++, hence the added pages: page -1 of 3
  // gives -1, then 2, the last page.
  page_ = ((page % pages) + pages) % pages;
  const int perPage = columns * rows;
  std::vector<int> places;
  layout(places);
  std::string pack;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    sb::Object* entry = entries_[i].get();
    if (!entry) continue;
    bool shown = false;
    if (places[i] >= 0) {
      const int at = places[i];
      shown = at / perPage == page_;
      // A page never mixes packs, so whichever shown slot sets this last gives the right heading.
      if (shown) pack = packs_[i];
      // With 9 columns and 5 rows, place 57 is 12 on its page: column 3, row 1. With the default
      // firstSlot and step that is x = 20 + 3 * 136 = 428 and y = -20 - 136 = -156.
      if (shown)
        if (auto* rect = entry->get<sb::RectTransform>())
          rect->anchoredPosition = {firstSlot.x + step.x * static_cast<float>(at % perPage % columns),
                                    firstSlot.y + step.y * static_cast<float>(at % perPage / columns)};
    }
    entry->setActive(shown);
  }
  if (sb::Label* label = pageLabel.get())
    label->text = pages > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(pages) : std::string();
  if (sb::Label* title = titleLabel.get()) title->text = pack.empty() ? heading_ : pack;
  for (const auto* arrow : {&prevButton, &nextButton})
    if (sb::Object* o = arrow->get()) o->setActive(pages > 1);
  showSearch();
}

void ThingsCatalog::showSearch() {
  if (sb::Label* label = searchLabel.get()) label->text = query_.empty() ? "Type to search" : query_ + "_";
}

void ThingsCatalog::readTyping() {
  std::string q = query_;
  sb::TextEntry::type(scene().system<sb::InputSystem>().input(), q, [this](std::string& typed) {
    if (typed != query_) setQuery(typed);
    spawnFirstMatch();
  });
  if (q != query_) setQuery(std::move(q));
}

void ThingsCatalog::update() {
  readTyping();
  const float wheel = scene().system<sb::InputSystem>().input().wheelDelta();
  if (wheel > 0) showPage(page_ - 1);
  else if (wheel < 0) showPage(page_ + 1);
}
