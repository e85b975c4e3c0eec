#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

template <class T> class Fields;

/// A line through world points, drawn as one quad per segment. Width and colour go from the
/// start values at the first point to the end values at the last, along the line's length.
/// Sorted with the sprites by draw layer, order and creation.
class LineDrawer final : public Component {
 public:
  static constexpr const char* kTypeName = "LineDrawer";
  /// The points in world units; fewer than two draw nothing.
  std::vector<Vec2> points;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  /// A material name kept for the game; drawing uses plain colour.
  std::string material;
  /// Draw layer name (see content/layers.json).
  std::string layer = "Default";
  /// Order within the layer: higher draws later, on top.
  int order = 0;

  /// A line drawer with the next creation serial.
  LineDrawer();
  /// Lists the content-settable fields.
  static void reflect(Fields<LineDrawer>& f);
  /// Signs on with the scene's renderer, if it has one.
  void onEnable() override;
  /// Signs off from the scene's renderer.
  void onDisable() override;

  /// Sets the number of points (new ones start at the origin).
  void setPointCount(int n);
  /// How many points the line has.
  int pointCount() const { return static_cast<int>(points.size()); }
  /// Sets point i; i must be below pointCount().
  void setPoint(int i, Vec2 p);

  /// Creation order among everything drawn; breaks ties of layer and order.
  std::uint64_t drawSerial() const { return drawSerial_; }

 private:
  std::uint64_t drawSerial_;
};

}  // namespace sb
