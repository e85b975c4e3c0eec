#include "sandbox/ThingsCatalog.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"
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
      .add("prevButton", &ThingsCatalog::prevButton)
      .add("nextButton", &ThingsCatalog::nextButton);
  f.handler("OnClickNextPage", &ThingsCatalog::OnClickNextPage).handler("OnClickPrevPage", &ThingsCatalog::OnClickPrevPage);
}

void ThingsCatalog::awake() {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  build();
  showPage(0);
}

namespace {

struct Item {
  sb::Object* templ;
  const ThingInfo* info;
};

std::string slotName(const std::string& templateName) {
  std::string n = templateName;
  if (!n.empty()) n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
  return "Thing" + n;
}

}  // namespace

void ThingsCatalog::build() {
  sb::Object* proto = slot.get();
  if (!proto) return;
  std::vector<Item> items;
  for (sb::Object* t : scene().templates())
    if (const auto* info = t->get<ThingInfo>()) items.push_back({t, info});
  // Stable on the template order of equal entries would depend on file order; the name
  // makes the list the same on every machine.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.info->order != b.info->order) return a.info->order < b.info->order;
    return a.templ->name() < b.templ->name();
  });
  for (const Item& item : items) {
    sb::Object* entry = scene().spawn(proto);
    if (!entry) continue;
    entry->setName(slotName(item.templ->name()));
    entry->setParent(&object(), false);
    if (auto* spawner = entry->get<createInstance>()) spawner->realItem = item.templ;
    if (sb::Object* icon = entry->findChild("Icon"))
      if (auto* image = icon->get<sb::UiImage>()) image->sprite = item.info->icon;
    if (sb::Object* caption = entry->findChild("Caption"))
      if (auto* label = caption->get<sb::Label>()) label->text = item.info->title;
    entries_.emplace_back(entry);
  }
}

int ThingsCatalog::pageCount() const {
  const int perPage = columns * rows;
  return std::max(1, (static_cast<int>(entries_.size()) + perPage - 1) / perPage);
}

void ThingsCatalog::showPage(int page) {
  const int pages = pageCount();
  page_ = ((page % pages) + pages) % pages;
  const int perPage = columns * rows;
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    sb::Object* entry = entries_[static_cast<std::size_t>(i)].get();
    if (!entry) continue;
    const bool shown = i / perPage == page_;
    if (shown) {
      const int at = i % perPage;
      if (auto* rect = entry->get<sb::RectTransform>())
        rect->anchoredPosition = {firstSlot.x + step.x * static_cast<float>(at % columns),
                                  firstSlot.y + step.y * static_cast<float>(at / columns)};
    }
    entry->setActive(shown);
  }
  if (sb::Label* label = pageLabel.get())
    label->text = pages > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(pages) : std::string();
  for (const auto* arrow : {&prevButton, &nextButton})
    if (sb::Object* o = arrow->get()) o->setActive(pages > 1);
}

void ThingsCatalog::update() {
  const float wheel = scene().system<sb::InputSystem>().input().wheelDelta();
  if (wheel > 0) showPage(page_ - 1);
  else if (wheel < 0) showPage(page_ + 1);
}
