#include "platform/render/LineDrawer.h"

#include <cassert>

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/render/detail/DrawSerial.h"

namespace sb {

LineDrawer::LineDrawer() : drawSerial_(detail::nextDrawSerial()) {}

void LineDrawer::reflect(Fields<LineDrawer>& f) {
  f.add("points", &LineDrawer::points)
      .add("startWidth", &LineDrawer::startWidth)
      .add("endWidth", &LineDrawer::endWidth)
      .add("startColor", &LineDrawer::startColor)
      .add("endColor", &LineDrawer::endColor)
      .add("material", &LineDrawer::material)
      .add("layer", &LineDrawer::layer)
      .add("order", &LineDrawer::order);
}

// Only a scene that draws has a renderer; it collects the ones enabled before it was made. A
// system is never made from here: this can run while the scene walks its systems.
void LineDrawer::onEnable() {
  if (Renderer* r = scene().findSystem<Renderer>()) r->add(this);
}

void LineDrawer::onDisable() {
  if (Renderer* r = scene().findSystem<Renderer>()) r->remove(this);
}

void LineDrawer::setPointCount(int n) {
  assert(n >= 0);
  points.resize(static_cast<std::size_t>(n));
}

void LineDrawer::setPoint(int i, Vec2 p) {
  assert(i >= 0 && i < pointCount());
  points[static_cast<std::size_t>(i)] = p;
}

}  // namespace sb
