#pragma once
// Textured triangles filled straight into a 32-bit picture, span by span, landing on the very
// pixels, texels and blended values SDL's software renderer gives for the same geometry call.
// SDL's own filler tests every pixel of a triangle's bounding box and divides per pixel and
// channel; for runs of small turned sprites that loop is most of a frame.
#include <SDL2/SDL.h>

namespace sb::detail {

/// Pixels of one picture, 32 bits each; pitch in bytes.
struct SpanPicture {
  Uint8* pixels = nullptr;
  int pitch = 0;
  int width = 0, height = 0;
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
};

/// Whether the filler reads textures in this pixel format (ARGB8888 or ABGR8888, as pictures
/// arrive), and whether it draws into pictures in this one (ARGB8888, the frame's).
bool spanSourceFormat(Uint32 format);
bool spanTargetFormat(Uint32 format);

/// Fills one triangle (corners `a`, `b`, `c`:  (screen positions, one colour for all three corners, texture
/// coordinates into `source`) over `target`, blended as SDL_BLENDMODE_BLEND (`blend`) or
/// copied as SDL_BLENDMODE_NONE, tinted by the colour. False, having drawn nothing, for what it
/// does not do the way SDL would (corners of different colours, positions past what SDL's
/// fixed point holds): the caller draws that one through SDL.
bool spanTriangle(const SpanPicture& target, const SpanPicture& source, const SDL_Vertex& a, const SDL_Vertex& b,
                  const SDL_Vertex& c, bool blend);

}  // namespace sb::detail
