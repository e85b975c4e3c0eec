#include "app/RunnerTarget.h"

#include <filesystem>

#include "app/LiveFields.h"
#include "app/StateDump.h"
#include "build/BuildScript.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentLoader.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "sandbox/CameraFollow.h"
#include "sandbox/Frozen.h"
#include "sandbox/KeptDead.h"
#include "sandbox/SceneEdits.h"
#include "sandbox/createInstance.h"
#include "undo/SceneShare.h"

namespace app {

namespace {

// An active object by its name, or by its path from a root as the dump writes it
// ("Stick2(Clone)/torso"); a name that holds a slash is tried whole first.
sb::Object* findObject(const sb::Scene& scene, const std::string& name) {
  if (sb::Object* o = scene.find(name)) return o;
  const std::size_t slash = name.find('/');
  if (slash == std::string::npos) return nullptr;
  const std::string_view root = std::string_view(name).substr(0, slash);
  for (sb::Object* r : scene.roots()) {
    if (r->name() != root || !r->activeInHierarchy()) continue;
    sb::Object* o = r->findPath(std::string_view(name).substr(slash + 1));
    if (o && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

}  // namespace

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
    // A cancelled touch is also moved to the script's point first, but it finishes through
    // touchCancel, so the input can tell it from a lifted finger.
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

// Takes the first UI node whose object has this name and returns the middle of its screen
// rectangle. Nodes without an object are skipped.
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
  const sb::Object* o = findObject(*scene, name);
  const sb::Object* camObject = scene->mainCamera();
  const sb::Camera* cam = camObject ? camObject->get<sb::Camera>() : nullptr;
  if (!o || !cam) return std::nullopt;
  return cam->worldToScreen(o->transform().position().xy());
}

// With outDir_ "out", "a.png" becomes a.png inside out; an absolute path or an empty outDir_
// leaves the name as given.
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

void RunnerTarget::wheel(float steps) { input_.wheel(steps); }

bool RunnerTarget::setField(const std::string& name, const std::string& field, const std::string& value,
                            std::string& error) {
  sb::Scene* scene = scenes_.activeScene();
  sb::Object* o = scene ? findObject(*scene, name) : nullptr;
  if (!o) {
    error = "no active object named \"" + name + "\"";
    return false;
  }
  // Written as in a content file; a bare word that is not JSON (a sprite name, "@bomb1") is
  // taken as a string.
  nlohmann::json v = nlohmann::json::parse(value, nullptr, false);
  if (v.is_discarded()) v = value;
  if (auto done = setLiveState(*o, field, v, error)) return *done;
  const std::size_t dot = field.find('.');
  const std::string type = field.substr(0, dot);
  sb::Component* component = nullptr;
  for (const auto& c : o->components())
    if (c->type().name == type) {
      component = c.get();
      break;
    }
  if (!component) {
    error = name + " has no " + type + " component";
    return false;
  }
  const std::string key = field.substr(dot + 1);
  if (!sb::ContentLoader::setField(*component, key, v, &scenes_.catalog().assets(), error)) return false;
  applyWrittenFields(*component, key);
  return true;
}

bool RunnerTarget::spawn(const std::string& templateName, sb::Vec2 screen, const std::string& name,
                         std::string& error) {
  sb::Scene* scene = scenes_.activeScene();
  const sb::Object* original = nullptr;
  if (scene)
    for (const sb::Object* t : scene->templates())
      if (t->name() == templateName) original = t;
  if (!original) {
    error = "no template named \"" + templateName + "\"";
    return false;
  }
  const sb::Object* camObject = scene->mainCamera();
  const sb::Camera* cam = camObject ? camObject->get<sb::Camera>() : nullptr;
  if (!cam) {
    error = "the scene has no main camera to place it by";
    return false;
  }
  // As a slot's spawn, so a script's spawn is taken back by an undo as well.
  sandbox::Edit edit(*scene, sandbox::EditKind::Spawn);
  sb::Object* copy = createInstance::placeItem(*scene, original, cam->screenToWorld(screen));
  if (!copy) {
    edit.cancel();
    error = "the template could not be copied";
    return false;
  }
  // Named before it wakes, so its components see the script's name from their first hook.
  if (!name.empty()) copy->setName(name);
  scene->release(*copy);
  return true;
}

bool RunnerTarget::build(const std::string& command, const std::vector<std::string>& args, std::string& error) {
  sb::Scene* scene = scenes_.activeScene();
  if (!scene) {
    error = command + ": no scene is running";
    return false;
  }
  return build::runBuildCommand(*scene, command, args, error);
}

bool RunnerTarget::follow(const std::string& name, std::string& error) {
  sb::Scene* scene = scenes_.activeScene();
  sb::Object* o = scene ? findObject(*scene, name) : nullptr;
  if (!o) return error = "follow: no active object named \"" + name + "\"", false;
  sb::Object* camera = scene->mainCamera();
  if (!camera) return error = "follow: the scene has no main camera", false;
  CameraFollow* follow = camera->get<CameraFollow>();
  if (!follow) follow = &camera->add<CameraFollow>();
  follow->follow(sandbox::itemRoot(*o));
  return true;
}

bool RunnerTarget::keepDead(bool on, std::string& /*error*/) {
  KeptDead::setEnabled(on);
  return true;
}

bool RunnerTarget::exportScene(const std::string& file, std::string& error) {
  sb::Scene* scene = scenes_.activeScene();
  SceneShare* share = scene ? scene->onMainCamera<SceneShare>() : nullptr;
  if (!share) return error = "export " + file + ": this scene has no scene sharing (not the sandbox)", false;
  if (!share->exportTo(outputPath(file), error)) return error = "export " + file + ": " + error, false;
  return true;
}

void RunnerTarget::dropFile(const std::string& path) { input_.dropFile(path); }

}  // namespace app
