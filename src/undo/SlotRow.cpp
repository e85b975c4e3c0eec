#include "undo/SlotRow.h"

#include <ctime>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "save/SlotStore.h"
#include "undo/SlotsPanel.h"

void SlotRow::reflect(sb::Fields<SlotRow>& f) {
  f.add("slot", &SlotRow::slot).add("title", &SlotRow::title).add("picture", &SlotRow::picture);
  f.add("caption", &SlotRow::caption).add("loadButton", &SlotRow::loadButton).add("chosenMark", &SlotRow::chosenMark);
  f.handler("onClickSave", &SlotRow::onClickSave).handler("onClickLoad", &SlotRow::onClickLoad);
}

void SlotRow::onClickSave() {
  if (SlotsPanel* p = scene().onMainCamera<SlotsPanel>()) p->saveTo(slot);
}

void SlotRow::onClickLoad() {
  if (SlotsPanel* p = scene().onMainCamera<SlotsPanel>()) p->loadFrom(slot);
}

void SlotRow::onDestroy() {
  if (!spriteName_.empty())
    if (sb::SpriteLibrary* sprites = sb::SpriteLibrary::instance()) sprites->remove(spriteName_);
}

namespace {
std::string localTime(long long savedAt) {
  const std::time_t t = static_cast<std::time_t>(savedAt);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return "?";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
  return text;
}
}  // namespace

void SlotRow::show(const save::SlotInfo* info, bool chosen) {
  if (sb::Label* l = caption.get()) {
    std::string state = "empty";
    if (info && !info->problem.empty()) state = "damaged: " + info->reason;
    else if (info) state = info->savedAt > 0 ? localTime(info->savedAt) : "saved, no time";
    l->text = title + "  " + state;
  }
  if (sb::Object* b = loadButton.get()) b->setActive(info && info->problem.empty());
  const sb::Image* thumbnail = info ? &info->thumbnail : nullptr;
  if (sb::Object* m = chosenMark.get()) m->setActive(chosen);
  sb::UiImage* image = picture.get();
  if (!image) return;
  sb::SpriteLibrary* sprites = sb::SpriteLibrary::instance();
  // One sprite per row, replaced with each new picture; no picture (or no renderer) shows the
  // row's own plain face.
  if (sprites && thumbnail && thumbnail->width > 0) {
    spriteName_ = "save_thumbnail_" + slot;
    if (sprites->registerImage(spriteName_, *thumbnail)) {
      image->sprite = sb::Sprite{spriteName_};
      image->tint = sb::Color{1, 1, 1, 1};
      return;
    }
  }
  image->sprite = sb::Sprite{"ui_panel"};
  image->tint = sb::Color{0.2f, 0.2f, 0.25f, 1};
}
