#pragma once
// Runs of sprites that share a page and a blend mode, handed to SDL as one geometry call.
#include <SDL2/SDL.h>

#include <vector>

#include "platform/render/detail/Paint.h"

namespace sb::detail {

/// Collects quads drawn from pages; any other drawing must flush() first, so what lands on the
/// screen keeps the order it was asked for. A quad of another page or blend mode flushes the
/// run before it. Each quad keeps its own two triangles, corners and colour, as its own call
/// would have had them.
class SpriteBatch {
 public:
  /// Adds a quad drawn from its page (q.spot.page), blended over what is there or not.
  void add(SDL_Renderer* r, const SpriteQuad& q, bool blend);
  /// Draws the run collected so far.
  void flush(SDL_Renderer* r);
  /// Geometry calls made and quads drawn through them, since made.
  long calls() const { return calls_; }
  long quads() const { return quads_; }

 private:
  SDL_Texture* page_ = nullptr;
  bool blend_ = true;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  long calls_ = 0, quads_ = 0;
};

/// Whether a quad may go in a run: it has a page, and it is neither cut at the screen's edges
/// (`clip` on and a corner outside the w x h screen) nor lined up with the screen's axes, which
/// SDL's software renderer copies as a rectangle of the whole texture.
bool batchable(const SpriteQuad& q, int width, int height, bool clip);

}  // namespace sb::detail
