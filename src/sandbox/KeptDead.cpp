#include "sandbox/KeptDead.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Label.h"
#include "sandbox/display.h"
#include "vocab/Vocabulary.h"

void KeptDead::reflect(sb::Fields<KeptDead>& f) {
  f.add("ragdollLimit", &KeptDead::ragdollLimit).add("bloodLimit", &KeptDead::bloodLimit).add("label", &KeptDead::label);
  f.handler("onClickKeepDead", &KeptDead::onClickKeepDead);
}

bool KeptDead::enabled() {
  return sb::storedSettings().getInt(vocab::kSettingKeepDead, vocab::kDefaultKeepDead, 0, 1) != 0;
}

void KeptDead::setEnabled(bool on) { sb::storedSettings().setInt(vocab::kSettingKeepDead, on ? 1 : 0); }

const char* KeptDead::labelText() { return enabled() ? "Keep the dead: on" : "Keep the dead: off"; }

KeptDead* KeptDead::of(sb::Scene& scene) { return scene.onMainCamera<KeptDead>(); }

void KeptDead::start() { show(); }

void KeptDead::update() {
  prune();
  // Off again: what was kept goes now, each on its own next frame, as its time is long past.
  if (!enabled()) {
    ragdolls_.clear();
    blood_.clear();
  }
}

void KeptDead::onClickKeepDead() {
  setEnabled(!enabled());
  show();
}

void KeptDead::show() {
  if (sb::Label* l = label.get()) l->text = labelText();
}

void KeptDead::prune() {
  for (auto* list : {&ragdolls_, &blood_})
    list->erase(std::remove_if(list->begin(), list->end(), [](const sb::Ref<sb::Object>& o) { return !o; }),
                list->end());
}

bool KeptDead::keep(sb::Object& root, Kind kind) {
  if (!enabled()) return false;
  std::vector<sb::Ref<sb::Object>>& list = listOf(kind);
  if (std::any_of(list.begin(), list.end(), [&](const sb::Ref<sb::Object>& o) { return o.get() == &root; })) return true;
  prune();
  const int limit = std::max(0, kind == Kind::Ragdoll ? ragdollLimit : bloodLimit);
  if (limit == 0) return false;
  // Destroyed objects leave the list at the next prune; until then they still count, so the
  // oldest are taken from the front however many went this frame.
  while (static_cast<int>(list.size()) >= limit) {
    if (sb::Object* oldest = list.front().get()) scene().destroy(oldest);
    list.erase(list.begin());
  }
  list.emplace_back(&root);
  // A kept splash becomes one of the player's items, as the ragdoll it came from is: saves and
  // the undo history carry it, and delete-all and the delete zone take it.
  if (kind == Kind::Blood)
    if (display* d = scene().onMainCamera<display>()) {
      const auto listed = [&](const sb::Ref<sb::Object>& o) { return o.get() == &root; };
      if (std::none_of(d->globalList.begin(), d->globalList.end(), listed)) d->globalList.emplace_back(&root);
    }
  return true;
}

std::size_t KeptDead::count(Kind kind) const {
  const auto& list = kind == Kind::Ragdoll ? ragdolls_ : blood_;
  return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const sb::Ref<sb::Object>& o) { return bool(o); }));
}
