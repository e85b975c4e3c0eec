#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Label;
class Object;
class Scene;
template <class T> class Fields;
}  // namespace sb

namespace sandbox {

/// What the item menu can do to a ragdoll; the ragdoll folder fills these in (each takes the
/// item's root and says whether it did anything) and the game's scene set-up hands them to
/// each scene (Scene::provide). A scene without them offers no ragdoll actions.
struct ItemMenuActions {
  std::function<bool(sb::Object&)> isRagdoll, heal, revive;
};
/// The scene's ragdoll actions (every member empty when it was given none).
const ItemMenuActions& itemMenuActions(const sb::Scene& scene);

/// A copy of a spawned item (or ragdoll) beside it, under the same name, listed for delete-all.
sb::Object* duplicateItem(sb::Object& item);
/// The spawned item (one in display's delete-all list) a pointer at a screen point means: under
/// it, else the nearest within the mouse's or the finger's reach; nullptr when there is none.
sb::Object* spawnedItemAt(sb::Scene& scene, sb::Vec2 screen, bool finger);

}  // namespace sandbox

/// The quick menu on a spawned item, on the main camera: a right click on the desktop or a
/// finger held still for half a second opens it beside the item with delete, duplicate,
/// freeze or unfreeze, follow, and for a ragdoll heal and revive. A tap on the world closes it. It
/// never drags: a long press lets go of what the touch had picked up.
class ItemMenu : public sb::Component {
 public:
  static constexpr const char* kTypeName = "ItemMenu";
  static void reflect(sb::Fields<ItemMenu>& f);

  /// Real seconds a finger must stay down, and how far (pixels) it may wander meanwhile.
  float longPress = 0.5f;
  float moveTolerance = 16;
  /// The menu panel (a rectangle on a canvas, anchored bottom-left) and its parts.
  sb::Ref<sb::Object> panel;
  sb::Ref<sb::Label> freezeLabel;
  /// Shown only for a ragdoll: the heal and revive buttons.
  sb::Ref<sb::Object> ragdollButtons;

  void start() override;
  void update() override;

  /// Opens the menu on the spawned item under a screen point, or the nearest one within the
  /// mouse's or the finger's reach; false when there is none.
  bool openAt(sb::Vec2 screen, bool finger = false);
  void close();
  bool isOpen() const { return static_cast<bool>(target_); }
  sb::Object* target() const { return target_.get(); }

  void onMenuDelete();
  void onMenuDuplicate();
  void onMenuFreeze();
  void onMenuHeal();
  void onMenuRevive();
  /// The camera keeps the item in view (CameraFollow on the main camera) until the player pans or zooms.
  void onMenuFollow();

 private:
  sb::Object* spawnedItemAt(sb::Vec2 screen, bool finger);
  void stepLongPress();
  void place(sb::Vec2 screen);
  void refresh();

  sb::Ref<sb::Object> target_;
  bool holding_ = false;
  float held_ = 0;
  sb::Vec2 holdStart_;
};
