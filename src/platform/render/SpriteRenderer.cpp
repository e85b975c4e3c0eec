#include "platform/render/SpriteRenderer.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Renderer.h"
#include "platform/render/detail/DrawSerial.h"

namespace sb {

SpriteRenderer::SpriteRenderer() : drawSerial_(detail::nextDrawSerial()) {}

void SpriteRenderer::reflect(Fields<SpriteRenderer>& f) {
  f.add("sprite", &SpriteRenderer::sprite)
      .add("color", &SpriteRenderer::color)
      .add("size", &SpriteRenderer::size)
      .add("layer", &SpriteRenderer::layer)
      .add("order", &SpriteRenderer::order)
      .add("flipX", &SpriteRenderer::flipX);
}

void SpriteRenderer::onEnable() { scene().system<Renderer>().add(this); }

void SpriteRenderer::onDisable() { scene().system<Renderer>().remove(this); }

}  // namespace sb
