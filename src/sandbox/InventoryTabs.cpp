#include "sandbox/InventoryTabs.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "sandbox/display.h"

void InventoryTabs::reflect(sb::Fields<InventoryTabs>& f) {
  f.add("tabs", &InventoryTabs::tabs).add("openSprite", &InventoryTabs::openSprite);
  f.add("openNumber", &InventoryTabs::openNumber);
}

namespace {

sb::Label* numberOf(sb::Object& tab) {
  sb::Object* n = tab.findChild("Number");
  return n ? n->get<sb::Label>() : nullptr;
}

}  // namespace

void InventoryTabs::start() {
  // Each button's own look, to go back to when another page opens.
  for (const sb::Ref<sb::Object>& tab : tabs) {
    const auto* image = tab ? tab->get<sb::UiImage>() : nullptr;
    const sb::Label* number = tab ? numberOf(*tab) : nullptr;
    sprites_.push_back(image ? image->sprite : sb::Sprite{});
    numbers_.push_back(number ? number->color : sb::Color{1, 1, 1, 1});
  }
  update();
}

void InventoryTabs::update() {
  const display* d = scene().onMainCamera<display>();
  const int open = d && d->inventoryIsEnabled ? d->invPage : 0;
  if (open == shown_ || sprites_.size() != tabs.size()) return;
  shown_ = open;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    sb::Object* tab = tabs[i].get();
    if (!tab) continue;
    const bool isOpen = static_cast<int>(i) + 1 == open;
    if (auto* image = tab->get<sb::UiImage>()) image->sprite = isOpen ? openSprite : sprites_[i];
    if (sb::Label* number = numberOf(*tab)) number->color = isOpen ? openNumber : numbers_[i];
  }
}
