#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

template <class T> class Fields;

/// The root of an on-screen layout. Everything below its object is laid out in canvas units:
/// the reference resolution is what the layout was made for, and the canvas scales it to the
/// screen by blending the width ratio and the height ratio (match 0 follows the width, 1 the
/// height, 0.5 both equally, in log space). Canvases draw by sort order, the higher on top;
/// equal orders draw in creation order. A canvas below another canvas is laid out as a plain
/// rectangle of its parent and draws in the parent's tree order.
class Canvas : public Component {
 public:
  static constexpr const char* kTypeName = "Canvas";
  /// The content-settable fields.
  static void reflect(Fields<Canvas>& f);

  /// The screen size, in canvas units, that the layout was made for.
  Vec2 referenceResolution{1920, 1080};
  /// 0 scales with the screen width, 1 with the height, between blends the two.
  float matchWidthOrHeight = 0.5f;
  /// Higher draws on top and takes the pointer first.
  int sortOrder = 0;

  /// Checks the settings; bad ones are logged and replaced.
  void awake() override;
  /// Joins the scene's UI system (made on demand) while enabled.
  void onEnable() override;
  /// Leaves the UI system.
  void onDisable() override;

  /// Screen pixels per canvas unit on a screen of this size.
  float scaleFactor(int screenW, int screenH) const;
};

}  // namespace sb
