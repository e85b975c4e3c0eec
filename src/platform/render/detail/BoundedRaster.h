#pragma once
// SVGs from outside the game rasterised by a drawing program of their own (stickbox-raster,
// rastertool/main.cpp), ended past a time and a memory bound. SDL_image's rasteriser (nanosvg) has none of its own: it cuts a dashed stroke
// into every dash of the pattern along the whole path, so tiny dashes along a long path keep it
// busy for hours or until memory runs out, and dashes shorter than what a float can add to the
// path's coordinates never move it on at all. None of that shows in the SVG's size (a few
// hundred bytes do it), and the cost is only known by drawing.
#include <SDL2/SDL.h>

#include <cstddef>
#include <string>

namespace sb::detail {

struct RasterBounds {
  // Processor time the drawing may use. Counted as the drawing program's own, so a busy machine
  // (which stretches every wait) does not turn good pictures away; the wall clock only backs it
  // up, at a few times as long, for a program that is not running at all.
  double seconds = 0;
  std::size_t bytes = 0;   // what the program may grow by over the memory it started with
};

/// `svg` rasterised to fit a bucket x bucket square exactly as IMG_LoadSizedSVG_RW does it (it
/// is what the drawing program runs), or nullptr with the reason in `error`: the SVG cannot be drawn, or
/// drawing it took longer or more memory than `bounds` allow (the program is killed then), or
/// the program died. `spent`, when given, gets the processor time it used. Safe on any thread;
/// the caller owns the surface.
SDL_Surface* rasteriseBounded(const std::string& svg, int bucket, const RasterBounds& bounds, std::string& error,
                              double* spent = nullptr);

}  // namespace sb::detail
