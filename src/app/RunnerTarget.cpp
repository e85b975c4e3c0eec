#include "app/RunnerTarget.h"

#include <filesystem>

#include "app/StateDump.h"

#include "platform/content/SceneManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"

namespace app {

void RunnerTarget::pointerDown(sb::Vec2 p) { input_.pointerDown(p); }
void RunnerTarget::pointerMove(sb::Vec2 p) { input_.pointerMove(p); }
void RunnerTarget::pointerUp(sb::Vec2 p) { input_.pointerUp(p); }

void RunnerTarget::touch(ScriptCommand::Phase phase, int id, sb::Vec2 p) {
  switch (phase) {
    case ScriptCommand::Phase::Begin: input_.touchBegin(id, p); break;
    case ScriptCommand::Phase::Move: input_.touchMove(id, p); break;
    // A finger lifts where the script says: move it there first.
    case ScriptCommand::Phase::End:
      input_.touchMove(id, p);
      input_.touchEnd(id);
      break;
    case ScriptCommand::Phase::Cancel:
      input_.touchMove(id, p);
      input_.touchCancel(id);
      break;
  }
}

bool RunnerTarget::key(const std::string& name, bool down) {
  auto k = sb::keyFromName(name);
  if (!k) return false;
  input_.key(*k, down);
  return true;
}

std::optional<sb::Vec2> RunnerTarget::controlCenter(const std::string& name) {
  sb::Scene* scene = scenes_.activeScene();
  sb::UiSystem* ui = scene ? scene->findSystem<sb::UiSystem>() : nullptr;
  if (!ui) return std::nullopt;
  for (const sb::UiNode& n : ui->nodes())
    if (n.object && n.object->name() == name) return n.screen.center();
  return std::nullopt;
}

std::optional<sb::Vec2> RunnerTarget::objectOnScreen(const std::string& name) {
  sb::Scene* scene = scenes_.activeScene();
  if (!scene) return std::nullopt;
  const sb::Object* o = scene->find(name);
  const sb::Object* camObject = scene->mainCamera();
  const sb::Camera* cam = camObject ? camObject->get<sb::Camera>() : nullptr;
  if (!o || !cam) return std::nullopt;
  return cam->worldToScreen(o->transform().position().xy());
}

std::string RunnerTarget::outputPath(const std::string& file) const {
  const std::filesystem::path p(file);
  if (outDir_.empty() || p.is_absolute()) return file;
  return (std::filesystem::path(outDir_) / p).string();
}

bool RunnerTarget::screenshot(const std::string& file) {
  sb::Window* w = sb::Window::instance();
  if (!w) {
    sb::logError("screenshot " + file + ": there is no window to read");
    return false;
  }
  return w->saveScreenshot(outputPath(file));
}

bool RunnerTarget::dump(const std::string& file) {
  const sb::Scene* scene = scenes_.activeScene();
  if (!scene) {
    sb::logError("dump " + file + ": there is no scene to dump");
    return false;
  }
  std::string error;
  if (StateDump::write(*scene, outputPath(file), error)) return true;
  sb::logError("dump " + file + ": " + error);
  return false;
}

bool RunnerTarget::loadScene(int index) { return scenes_.load(index); }

}  // namespace app
