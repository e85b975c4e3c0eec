#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

template <class T> class Fields;

/// An orthographic camera looking along the depth axis. It shows a world rectangle of height
/// 2 * halfHeight and width 2 * halfHeight * aspect, centred on the object's x and y. The
/// renderer (or a test) tells it the size of the screen in pixels, which also sets the aspect.
class Camera : public Component {
 public:
  static constexpr const char* kTypeName = "Camera";
  /// Half of the world height shown (the "orthographic size").
  float halfHeight = 5;
  /// True for the scene's main camera; it registers itself with the scene when it wakes.
  bool isMain = true;
  /// Clear colour behind everything.
  Color background{0.1f, 0.1f, 0.12f, 1};

  static void reflect(Fields<Camera>& f);
  void awake() override;
  void onDestroy() override;

  /// Screen size in pixels; the aspect follows from it.
  void setScreenSize(int width, int height);
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  /// Width over height of the screen.
  float aspect() const { return static_cast<float>(screenW_) / static_cast<float>(screenH_); }
  /// World point under a screen pixel position (origin top-left, y down).
  Vec2 screenToWorld(Vec2 screen) const;
  /// Screen pixel position of a world point.
  Vec2 worldToScreen(Vec2 world) const;
  /// World units per screen pixel at the current zoom.
  float worldPerPixel() const { return 2 * halfHeight / static_cast<float>(screenH_); }

 private:
  int screenW_ = 1280;
  int screenH_ = 720;
};

}  // namespace sb
