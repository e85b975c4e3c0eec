#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/input/PointerHover.h"
#include "platform/ui/Rect.h"

namespace sb {

class Button;
class Canvas;
class Input;
class Object;
class Scene;

/// One laid-out UI object: what the renderer draws and the pointer is tested against.
struct UiNode {
  Object* object = nullptr;
  /// Its canvas (the top one when canvases nest).
  Canvas* canvas = nullptr;
  /// Screen pixels, y down.
  Rect screen;
  /// Screen pixels per canvas unit inside this object, its own scale included (font sizes).
  Vec2 unitsToPixels{1, 1};
  /// -1 on an axis when the scales down to here mirror it (a flipped arrow button).
  Vec2 mirror{1, 1};
};

/// Lays out every active canvas each frame for the main camera's screen size, finds the
/// control under the pointer, routes presses and clicks to buttons, and sends pointer
/// enter/over/exit to the control under the pointer (the button it belongs to, if any).
/// It registers itself as the input system's pointer capture, so a press on a control never
/// presses the world object behind it: the scene must have its InputSystem when this is added.
///
/// Order: canvases by sort order (then creation order), and inside a canvas the tree order
/// (parents before children, children in order); later draws on top and takes the pointer
/// first. Only active objects are laid out; only enabled images and labels with
/// raycastTarget take the pointer.
class UiSystem : public SceneSystem {
 public:
  static constexpr FramePlace kPlace = FramePlace::Ui;
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// Lays everything out now (the renderer calls it in the draw phase, after updates).
  void layout();
  /// Every laid-out object in draw order. Laid out at most once per frame unless layout() is
  /// called, again in the draw phase, and afresh after a laid-out object is destroyed, so the
  /// pointers in it are safe to use until the next frame starts.
  const std::vector<UiNode>& nodes();
  /// The node of an object laid out this frame, or nullptr when it is not on a live canvas.
  const UiNode* node(const Object& object);

  /// The topmost object that takes the pointer at a screen point, or nullptr.
  Object* controlAt(Vec2 screen);
  /// The object a press on `hit` goes to: the nearest button at or above it, else hit itself.
  static Object* pressTarget(Object* hit);
  /// The object under the pointer this frame (after the pointer phase), or nullptr.
  Object* hovered() const { return hover_.current(); }

  /// A canvas that became active and enabled (Canvas calls these itself).
  void addCanvas(Canvas& canvas);
  /// A canvas that stopped being active and enabled.
  void removeCanvas(Canvas& canvas);

  /// Hover and click routing for this frame's pointer.
  void afterFixedSteps(Scene& scene) override;
  /// Lays out the frame's final state, for whoever reads the rects between frames.
  void draw(Scene& scene) override;
  /// Forgets the layout when one of its objects goes.
  void objectDestroyed(Object& object) override;

 private:
  void ensureLayout();
  void layoutTree(Object& object, Canvas& canvas, const Rect& parent, Vec2 units, Vec2 mirror);
  Button* buttonAt(Vec2 screen);
  static Button* enabledButton(const Object& object);

  Scene* scene_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<UiNode> nodes_;
  std::unordered_map<const Object*, std::size_t> index_;
  std::uint64_t laidOutFrame_ = ~std::uint64_t{0};
  PointerHover hover_;
  Ref<Button> pressed_;
  // Buttons pressed by fingers other than the primary one, by touch id.
  std::unordered_map<std::int64_t, Ref<Button>> fingerPressed_;
  void routeOtherFingers(const Input& in);
};

}  // namespace sb
