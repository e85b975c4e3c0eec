#include "platform/render/LineDrawer.h"

#include <cassert>

#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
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

void LineDrawer::onEnable() { scene().system<Renderer>().add(this); }

void LineDrawer::onDisable() { scene().system<Renderer>().remove(this); }

void LineDrawer::setPointCount(int n) {
  assert(n >= 0);
  points.resize(static_cast<std::size_t>(n));
}

void LineDrawer::setPoint(int i, Vec2 p) {
  assert(i >= 0 && i < pointCount());
  points[static_cast<std::size_t>(i)] = p;
}

}  // namespace sb
