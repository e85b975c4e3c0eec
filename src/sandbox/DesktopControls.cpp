#include "sandbox/DesktopControls.h"

#include "platform/content/SceneManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "sandbox/CameraRig.h"
#include "sandbox/Frozen.h"
#include "sandbox/ItemMenu.h"
#include "sandbox/cameraButton.h"
#include "sandbox/display.h"
#include "vocab/Vocabulary.h"

void DesktopControls::reflect(sb::Fields<DesktopControls>& f) {
  f.add("zoomPerNotch", &DesktopControls::zoomPerNotch).add("panSpeed", &DesktopControls::panSpeed);
}

void DesktopControls::update() {
  const sb::Input& input = scene().system<sb::InputSystem>().input();
  if (input.keyDown(sb::Key::Escape)) {
    // Back out of one thing at a time: an open panel closes first, the scene is left last.
    if (sandbox::sceneCommand(scene(), sandbox::SceneCommand::Back)) return;
    if (closeThingsList()) return;
    if (sb::SceneManager* scenes = sb::SceneManager::instance()) scenes->load(vocab::kMenuSceneIndex);
    return;
  }
  if (const auto command = commandFor(input)) {
    sandbox::sceneCommand(scene(), *command);
    return;
  }
  auto* cam = object().get<sb::Camera>();
  if (!cam) return;
  // The same limits as the zoom buttons and the finger pan. While the things list covers the
  // screen the wheel turns its pages instead.
  display* controller = object().get<display>();
  const bool listOpen = controller && controller->invList && controller->invList->activeInHierarchy();
  // Letters typed into the open list search it; they are no commands then. With Ctrl held a
  // letter belongs to a Ctrl command, never to its plain action.
  // An item behind a control (a panel, a button) is not under the pointer.
  if (input.keyDown(sb::Key::F) && !listOpen && !input.keyHeld(sb::Key::Ctrl) &&
      !scene().system<sb::InputSystem>().pointerOverUi())
    freezeUnderPointer();
  if (input.wheelDelta() != 0 && !listOpen) {
    sandbox::CameraRig::zoomWithinLimits(*cam, cam->halfHeight - input.wheelDelta() * zoomPerNotch);
    if (controller) controller->cameraRig.notePlayerMove();
  }
  const float step = panSpeed * scene().time().unscaledDeltaTime();
  sb::Vec2 d{0, 0};
  if (input.keyHeld(sb::Key::Left)) d.x -= step;
  if (input.keyHeld(sb::Key::Right)) d.x += step;
  if (input.keyHeld(sb::Key::Down)) d.y -= step;
  if (input.keyHeld(sb::Key::Up)) d.y += step;
  if (d.x == 0 && d.y == 0) return;
  sandbox::CameraRig::moveWithinLimits(*cam, transform().position().xy() + d);
  if (controller) controller->cameraRig.notePlayerMove();
}

std::optional<sandbox::SceneCommand> DesktopControls::commandFor(const sb::Input& input) {
  using sandbox::SceneCommand;
  if (!input.keyHeld(sb::Key::Ctrl)) return std::nullopt;
  const bool shift = input.keyHeld(sb::Key::Shift);
  if (input.keyDown(sb::Key::Z)) return shift ? SceneCommand::Redo : SceneCommand::Undo;
  if (input.keyDown(sb::Key::Y)) return SceneCommand::Redo;
  if (input.keyDown(sb::Key::S)) return SceneCommand::Save;
  if (input.keyDown(sb::Key::O)) return SceneCommand::OpenSlots;
  return std::nullopt;
}

bool DesktopControls::closeThingsList() {
  const display* d = object().get<display>();
  if (!d || !d->invList || !d->invList->activeInHierarchy()) return false;
  // As its close button does, so the banner and the ad check behave the same.
  if (sb::Object* x = d->xButton.get())
    if (auto* button = x->get<cameraButton>()) {
      button->OnClickXButton();
      return true;
    }
  d->invList->setActive(false);
  return true;
}

void DesktopControls::freezeUnderPointer() {
  const sb::Input& input = scene().system<sb::InputSystem>().input();
  // Only what the player put there: the floor and the walls stay as they are.
  sb::Object* item = sandbox::spawnedItemAt(scene(), input.primaryPosition(), false);
  if (!item) return;
  sandbox::Edit edit(scene(), sandbox::EditKind::Freeze);
  sandbox::toggleFreeze(*item);
}
