#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

template <class T> class Fields;

/// Draws a sprite as a rectangle of `size` world units centred on its object, placed by the
/// object's world position, rotation and scale (a negative x scale mirrors it, as flipX does).
/// Drawn back to front by draw layer, then order within the layer, then creation.
class SpriteRenderer final : public Component {
 public:
  static constexpr const char* kTypeName = "SpriteRenderer";
  /// The picture, by asset name; an empty name draws nothing.
  Sprite sprite;
  /// Multiplies the picture's colours (alpha included).
  Color color{1, 1, 1, 1};
  /// Width and height in world units at scale 1; the picture is stretched to fill it.
  Vec2 size{1, 1};
  /// Draw layer name (see content/layers.json).
  std::string layer = "Default";
  /// Order within the layer: higher draws later, on top.
  int order = 0;
  /// Mirrors the picture left to right.
  bool flipX = false;
  /// Never drawn upside down: turned (or scaled) so that the picture's top would face down, it
  /// is drawn mirrored top to bottom instead (a tool held facing left). Drawing only; set by
  /// the game, not content.
  bool keepUpright = false;

  /// A sprite renderer with the next creation serial.
  SpriteRenderer();
  /// Lists the content-settable fields.
  static void reflect(Fields<SpriteRenderer>& f);
  /// Signs on with the scene's renderer, if it has one.
  void onEnable() override;
  /// Signs off from the scene's renderer.
  void onDisable() override;

  /// Creation order among everything drawn; breaks ties of layer and order.
  std::uint64_t drawSerial() const { return drawSerial_; }

 private:
  std::uint64_t drawSerial_;
};

}  // namespace sb
