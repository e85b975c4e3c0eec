#include "undo/SlotsPanel.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Background.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "save/SceneCapture.h"
#include "save/SceneRestore.h"
#include "save/SlotStore.h"
#include "save/Thumbnail.h"
#include "undo/SlotRow.h"
#include "undo/UndoHistory.h"

void SlotsPanel::reflect(sb::Fields<SlotsPanel>& f) {
  f.add("panel", &SlotsPanel::panel).add("rows", &SlotsPanel::rows).add("messageBox", &SlotsPanel::messageBox);
  f.add("message", &SlotsPanel::message);
  f.add("messageSeconds", &SlotsPanel::messageSeconds).add("folder", &SlotsPanel::folder);
  f.handler("onClickOpen", &SlotsPanel::onClickOpen).handler("onClickClose", &SlotsPanel::onClickClose);
}

void SlotsPanel::start() {
  chosen_ = !rows.empty() && rows.front() ? rows.front()->slot : "slot1";
  if (sb::Object* p = panel.get()) p->setActive(false);
  if (sb::Object* box = messageBox.get()) box->setActive(false);
}

void SlotsPanel::update() {
  if (sb::backgroundReady(listing_)) {
    showListing(listing_.get());
    if (listAgain_) refresh();
  }
  if (messageLeft_ <= 0) return;
  messageLeft_ -= scene().time().unscaledDeltaTime();
  if (messageLeft_ <= 0)
    if (sb::Object* box = messageBox.get()) box->setActive(false);
}

bool SlotsPanel::isOpen() const { return panel && panel->activeSelf(); }

void SlotsPanel::open() {
  sb::Object* p = panel.get();
  if (!p || p->activeSelf()) return;
  p->setActive(true);
  refresh();
}

void SlotsPanel::close() {
  if (sb::Object* p = panel.get()) p->setActive(false);
}

std::string SlotsPanel::slotFolder() const { return folder.empty() ? save::SlotStore::defaultFolder() : folder; }

void SlotsPanel::say(const std::string& text) {
  if (sb::Label* m = message.get()) m->text = text;
  if (sb::Object* box = messageBox.get()) box->setActive(true);
  messageLeft_ = messageSeconds;
  sb::logInfo(text);
}

namespace {
std::string titleOf(const std::vector<sb::Ref<SlotRow>>& rows, const std::string& slot) {
  for (const auto& r : rows)
    if (r && r->slot == slot) return r->title;
  return slot;
}
}  // namespace

bool SlotsPanel::saveTo(const std::string& slot) {
  const std::string where = slotFolder();
  if (where.empty()) {
    say("Saving needs a data folder; this game keeps none");
    return false;
  }
  // The world being saved, drawn afresh without the controls or this panel over it.
  const sb::Image look = save::thumbnailOfWorld(scene());
  std::string error;
  if (!save::SlotStore(where).write(slot, save::captureScene(scene()), look, error)) {
    say("Not saved: " + error);
    return false;
  }
  chosen_ = slot;
  say("Saved to " + titleOf(rows, slot));
  if (isOpen()) refresh();
  return true;
}

bool SlotsPanel::loadFrom(const std::string& slot) {
  const std::string where = slotFolder();
  save::SlotData data;
  std::string error;
  // An empty folder name ends the test before a store is built, so error is still empty and the
  // message supplies its own reason.
  if (where.empty() || !save::SlotStore(where).read(slot, data, error)) {
    say("Not loaded: " + (where.empty() ? std::string("this game keeps no data folder") : error));
    return false;
  }
  // Loading is an edit like the others: an undo brings back the scene it replaced.
  UndoHistory* history = scene().onMainCamera<UndoHistory>();
  // The snapshot has to be taken before restoreScene changes the scene.
  if (history) history->editBegins();
  const save::RestoreReport report = save::restoreScene(scene(), data.scene);
  // Leaving without editDone commits nothing, so a refused load adds no undo step.
  if (!report.loaded) {
    say("Not loaded: " + report.summary());
    return false;
  }
  if (history) history->editDone();
  chosen_ = slot;
  close();
  if (report.problems.empty()) {
    say("Loaded " + titleOf(rows, slot));
  } else {
    // There is at least one problem here, so the subtraction cannot wrap; three problems show the
    // first and "(and 2 more)".
    const std::size_t more = report.problems.size() - 1;
    say("Loaded " + titleOf(rows, slot) + ", skipped: " + report.problems.front() +
        (more ? " (and " + std::to_string(more) + " more)" : ""));
  }
  return true;
}

void SlotsPanel::refresh() {
  if (listing_.valid()) {
    listAgain_ = true;
    return;
  }
  listAgain_ = false;
  const std::string where = slotFolder();
  if (where.empty()) {
    showListing({});
    return;
  }
  // Reading the slots' headers and pictures is file work a full saves folder makes long; the
  // game goes on meanwhile, and the rows show the listing once it is there.
  listing_ = std::async(sb::kBackground, [store = save::SlotStore(where)] { return store.list(); });
}

void SlotsPanel::waitForListing() {
  while (listing_.valid()) {
    showListing(listing_.get());
    if (listAgain_) refresh();
  }
}

void SlotsPanel::showListing(const std::vector<save::SlotInfo>& slots) {
  for (const auto& ref : rows) {
    SlotRow* row = ref.get();
    if (!row) continue;
    const auto it = std::find_if(slots.begin(), slots.end(), [&](const save::SlotInfo& s) { return s.name == row->slot; });
    row->show(it == slots.end() ? nullptr : &*it, row->slot == chosen_);
    // A damaged slot says in a word what is wrong; the log has the whole of it, once.
    const std::string problem = it == slots.end() ? std::string() : it->problem;
    std::string& logged = logged_[row->slot];
    if (!problem.empty() && problem != logged) sb::logWarning("save slot '" + row->slot + "' cannot be loaded: " + problem);
    logged = problem;
  }
}
