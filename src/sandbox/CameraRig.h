#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Camera;
class Object;
class Scene;
}  // namespace sb

namespace sandbox {

/// The sandbox camera's zoom and finger pan, and the view size the rest of the sandbox reads.
/// The zoom buttons set a target half-height and the rig walks the camera there a step each
/// frame; in pan mode a finger drags the view. Everything the player does to the camera goes
/// through here, so a counter tells whether the player has moved it.
class CameraRig {
 public:
  /// Starts a zoom from the camera's half-height towards `target` (in when smaller).
  void zoomTowards(const sb::Camera& camera, float target);
  /// Turns the finger pan on or off; returns whether it is on now.
  bool togglePan();
  /// Says that the player moved the camera by other means (the desktop wheel and arrow keys).
  void notePlayerMove() { ++playerMoves_; }
  /// How often the player has zoomed or panned: a zoom started, or a frame of finger pan.
  unsigned playerMoves() const { return playerMoves_; }

  /// Sets the camera's half-height at once, kept inside the zoom range (the desktop wheel).
  static void zoomWithinLimits(sb::Camera& camera, float halfHeight);
  /// Puts the camera at `at`, kept inside the pan box, at its own depth (the desktop arrow keys;
  /// a camera that follows an item moves the same way). Neither counts as a player move: the
  /// caller says so with notePlayerMove when the player asked for it.
  static void moveWithinLimits(sb::Camera& camera, sb::Vec2 at);

  /// The view size from the camera's half-height and aspect.
  void stepViewSize(const sb::Camera& camera);
  /// One frame of zoom, or of pan when no zoom is under way.
  void stepZoomOrPan(sb::Scene& scene, sb::Camera& camera);

  // Content and the dump see these through the scene controller.
  bool zoomIn = false;
  bool zoomOut = false;
  /// The half-height a zoom goes towards.
  float orthSize = 5;
  /// Pan mode: a finger drags the view.
  bool move = false;
  /// A finger is dragging the view now.
  bool pressedMove = false;
  float camHeight = 0;
  float camWidth = 0;
  /// The zoom buttons: a finger that comes down on one starts no pan.
  sb::Ref<sb::Object> zoomI;
  sb::Ref<sb::Object> zoomO;

 private:
  void stepPan(sb::Scene& scene, sb::Camera& camera);

  sb::Vec2 pressedPos;
  sb::Vec2 cameraPos;
  unsigned playerMoves_ = 0;
};

}  // namespace sandbox
