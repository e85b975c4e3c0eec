#pragma once
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/input/Input.h"
#include "platform/input/PointerHover.h"

namespace sb {

class Collider;
class Object;
class Scene;

/// The scene's side of input. It latches the program's Input at the start of each frame,
/// decides whether a new press belongs to an on-screen control (the UI registers a pointer
/// capture) or to the world, and after the fixed steps sends pointer enter/over/exit to the
/// topmost collider's object under the primary pointer.
///
/// The scene's set-up adds it (`scene.addSystem<InputSystem>()`) and points it at the program's
/// Input with use(); until then it reads an Input of its own, which is what tests feed.
class InputSystem : public SceneSystem {
 public:
  static constexpr FramePlace kPlace = FramePlace::Input;
  /// "Which object draws on top?": a larger key draws over a smaller one.
  using DrawOrderKey = std::function<long long(const Object&)>;
  /// "Does an on-screen control take the pointer at this screen point?"
  using PointerCapture = std::function<bool(Vec2 screen)>;
  /// "Is this object one the pointer may take?"
  using PickFilter = std::function<bool(const Object&)>;
  /// A mouse pointer sits on the pixel it means; a fingertip covers many.
  static constexpr float kReferenceHeight = 720;

  explicit InputSystem(Scene& scene);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// Reads this Input (the program's, shared by every scene) instead of the system's own.
  void use(Input& shared) { input_ = &shared; }
  /// The device state this scene reads.
  Input& input() { return *input_; }
  /// The device state this scene reads (read-only).
  const Input& input() const { return *input_; }

  /// Sets the key that orders overlapping colliders' objects (the renderer's layer and order);
  /// an empty function restores the default: the most recently created object is on top.
  void setDrawOrderKey(DrawOrderKey key);
  /// Sets (or with an empty function clears) the UI's pointer capture.
  void setPointerCapture(PointerCapture capture) { capture_ = std::move(capture); }
  /// What the pointer may take by nearness: when none of these lies under the pointer, the
  /// nearest one within reach gets the pointer events instead (thin things are hard to hit).
  /// Empty (the default): only what lies under the pointer.
  void setPickFilter(PickFilter filter) { pickFilter_ = std::move(filter); }
  /// How far that reaches, in pixels of a screen kReferenceHeight high (scaled with the screen's
  /// height), for the mouse and for a finger.
  void setPickReach(float mousePixels, float fingerPixels);
  /// The collider a pointer at a screen point means among those whose object `accept` takes:
  /// the topmost one under it, else the nearest solid one within the mouse's or the finger's
  /// reach; nullptr when there is none.
  Collider* pick(Vec2 screen, bool finger, const PickFilter& accept) const;
  /// pick() with the filter given to setPickFilter (nullptr without one).
  Collider* pick(Vec2 screen, bool finger) const { return pickFilter_ ? pick(screen, finger, pickFilter_) : nullptr; }

  /// The primary pointer went down this frame and no on-screen control took the press:
  /// what world code (pressing items, starting a pan) should read.
  bool primaryDownForWorld() const { return input_->primaryDown() && !pressCaptured_; }
  /// The current (or this frame's) primary press began on an on-screen control.
  bool pressCaptured() const { return pressCaptured_; }
  /// The pointer is on an on-screen control this frame (or holds a press that began on one),
  /// so world objects get no pointer events.
  bool pointerOverUi() const { return overUi_; }
  /// The world object the pointer is on this frame, or nullptr.
  Object* hoveredObject() const { return hover_.current(); }
  /// The primary pointer's world point through the main camera ({0, 0} without a camera).
  Vec2 pointerWorld() const;

  /// Latches the Input and decides whether this frame's press is the UI's.
  void beginFrame(Scene& scene) override;
  /// Sends pointer enter/over/exit to the topmost collider's object under the pointer.
  void afterFixedSteps(Scene& scene) override;

 private:
  Object* topmostUnderPointer(Scene& scene) const;
  Collider* nearestInReach(Vec2 screen, bool finger, const PickFilter& accept) const;

  Scene* scene_;
  std::unique_ptr<Input> own_;
  Input* input_;
  DrawOrderKey drawOrder_;
  PointerCapture capture_;
  PickFilter pickFilter_;
  float mouseReach_ = 0, fingerReach_ = 0;
  PointerHover hover_;
  bool pressCaptured_ = false;
  bool overUi_ = false;
};

}  // namespace sb
