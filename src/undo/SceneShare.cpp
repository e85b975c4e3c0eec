#include "undo/SceneShare.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInput.h"
#include "platform/input/TextEntry.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Label.h"
#include "save/SceneCapture.h"
#include "save/SceneFile.h"
#include "save/SceneRestore.h"
#include "save/SlotStore.h"
#include "save/Thumbnail.h"
#include "undo/SlotsPanel.h"
#include "undo/UndoHistory.h"

namespace fs = std::filesystem;

void SceneShare::reflect(sb::Fields<SceneShare>& f) {
  f.add("folder", &SceneShare::folder).add("nameLabel", &SceneShare::nameLabel);
  f.handler("onClickExport", &SceneShare::onClickExport).handler("onClickExportName", &SceneShare::onClickExportName);
}

std::string SceneShare::defaultFolder() {
  const std::string& settings = sb::storedSettings().path();
  if (settings.empty()) return {};
  return (fs::path(settings).parent_path() / "exports").string();
}

std::string SceneShare::exportFolder() const { return folder.empty() ? defaultFolder() : folder; }

void SceneShare::say(const std::string& text) {
  if (SlotsPanel* panel = scene().onMainCamera<SlotsPanel>()) panel->say(text);
  else sb::logInfo(text);
}

void SceneShare::start() {
  showName();
  // Asked on the command line (or by the desktop's double click on a scene file).
  if (std::string path = save::takeOpenRequest(); !path.empty()) importFile(path);
}

void SceneShare::onClickExportName() {
  sb::showScreenKeyboard(true);
  keyboardShown_ = true;
}

void SceneShare::setTypedName(std::string name) {
  name_ = std::move(name);
  showName();
}

void SceneShare::showName() {
  if (sb::Label* l = nameLabel.get())
    l->text = name_.empty() ? "Type a name to export as (else a dated one)" : "Export as: " + name_ + "_";
}

void SceneShare::update() {
  const sb::Input& input = scene().system<sb::InputSystem>().input();
  const SlotsPanel* panel = scene().onMainCamera<SlotsPanel>();
  if (panel && panel->isOpen()) {
    // The name is typed while the panel is open, and only then: elsewhere letters are the
    // world's (the things list's search, the freeze key).
    std::string typed = name_;
    sb::TextEntry::type(input, typed, [this](std::string& sofar) {
      setTypedName(sofar);
      exportScene();
    });
    if (typed != name_) setTypedName(std::move(typed));
  } else if (keyboardShown_) {
    sb::showScreenKeyboard(false);
    keyboardShown_ = false;
  }
  const auto& dropped = input.droppedFiles();
  if (dropped.empty()) return;
  // One scene replaces the other: of several files dropped at once the first is opened.
  if (importFile(dropped.front()) && dropped.size() > 1)
    sb::logInfo(std::to_string(dropped.size() - 1) + " more dropped files left unopened: one scene opens at a time");
}

bool SceneShare::exportTo(const std::string& path, std::string& error) {
  // The world as it is, drawn afresh without the controls: the picture the file shows.
  const sb::Image look = save::thumbnailOfWorld(scene());
  const std::string text = save::SlotStore::slotText(save::captureScene(scene()), look, save::SlotStore::now());
  return sb::writeFileAtomically(path, text, error);
}

std::string SceneShare::exportScene() {
  const std::string where = exportFolder();
  if (where.empty()) {
    say("Exporting needs a data folder; this game keeps none");
    return {};
  }
  std::error_code ec;
  fs::create_directories(where, ec);
  if (!fs::is_directory(where, ec)) {
    say("Not exported: " + where + " is not a folder and cannot be made");
    return {};
  }
  std::string error;
  std::string file;
  if (name_.empty()) {
    file = save::freshSceneFileName(where, save::SlotStore::now());
  } else {
    const std::string base = save::sceneFileBase(name_, error);
    if (base.empty()) {
      say("Not exported: " + error);
      return {};
    }
    file = save::freshSceneFileName(where, base);
  }
  const std::string path = (fs::path(where) / file).string();
  if (!exportTo(path, error)) {
    say("Not exported: " + error);
    return {};
  }
  say("Exported to " + path);
  return path;
}

bool SceneShare::importFile(const std::string& path) {
  save::SlotData data;
  std::string error;
  if (!save::readSceneFile(path, data, error)) {
    say("Not opened: " + error);
    return false;
  }
  UndoHistory* history = scene().onMainCamera<UndoHistory>();
  if (history) history->editBegins();
  const save::RestoreReport report = save::restoreScene(scene(), data.scene);
  if (!report.loaded) {
    say("Not opened: " + report.summary());
    return false;
  }
  if (history) history->editDone();
  const std::string name = fs::path(path).filename().string();
  std::string text = "Opened " + name;
  if (report.kept > 0)
    text += ", " + std::to_string(report.kept) + (report.kept == 1 ? " item" : " items") +
            " skipped: from packs not here";
  const std::size_t kept = static_cast<std::size_t>(std::max(0, report.kept));
  const std::size_t other = report.problems.size() > kept ? report.problems.size() - kept : 0;
  if (other > 0) text += ", and " + std::to_string(other) + (other == 1 ? " problem" : " problems") + " (see the log)";
  say(text);
  if (!report.problems.empty()) sb::logWarning(name + ": " + report.summary());
  return true;
}
