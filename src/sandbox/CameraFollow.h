#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {
class Camera;
class Object;
template <class T> class Fields;
}  // namespace sb

/// The item menu's Follow, on the main camera: the camera keeps one item in view, gliding
/// after the middle of its bodies and staying inside the pan box, until the player pans or
/// zooms (any move of the camera that is not its own), the item is gone, or another is followed.
/// It moves the camera only through moveCamera, the one place that knows where the sandbox's
/// camera state lives.
class CameraFollow : public sb::Component {
 public:
  static constexpr const char* kTypeName = "CameraFollow";
  static void reflect(sb::Fields<CameraFollow>& f);

  /// How quickly the camera closes on the item: the share of the way it goes in a tenth of a
  /// real second (so a pause or slow motion does not leave the camera behind).
  float catchUp = 0.6f;

  void follow(sb::Object& item);
  void stop();
  sb::Object* target() const { return target_.get(); }
  bool following() const { return static_cast<bool>(target_); }

  void update() override;

  /// Where the item is: the middle of its active bodies, else its root's place.
  static sb::Vec2 centreOf(const sb::Object& item);

 private:
  void moveCamera(sb::Camera& camera, sb::Vec2 to);

  sb::Ref<sb::Object> target_;
  // Where this left the camera last frame: a camera found elsewhere was moved by the player.
  sb::Vec2 leftAt_;
  float leftHalfHeight_ = 0;
  bool placed_ = false;
};
