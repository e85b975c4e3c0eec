#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/Image.h"

namespace sb {

class Window;

/// Every picture a sprite can name: the SVG files of a content folder (named by file stem) and
/// pictures registered at run time (downloads). SVGs are rasterised only when drawn, at the
/// power-of-two size bucket the current zoom needs, and kept per bucket, so zooming re-rasterises
/// only when a sprite crosses a bucket. Textures not drawn for a few seconds are let go.
/// A sprite name that is not here warns once and draws as a magenta box.
class SpriteLibrary {
 public:
  /// Smallest and largest raster side in pixels.
  static constexpr int kMinBucket = 16;
  static constexpr int kMaxBucket = 2048;
  /// Largest side of a picture registered at run time.
  static constexpr int kMaxRuntimeSide = 2048;
  /// Frames a texture may go undrawn before it is freed.
  static constexpr int kKeepFrames = 300;
  /// Bytes of sprite pictures kept (their textures and the shared pages of small ones). Past
  /// it the least recently drawn go first, at the end of a frame; those drawn in that frame
  /// stay whatever they cost. Zooming in and out through many sizes stays within it.
  static constexpr std::size_t kKeptBytes = std::size_t{64} << 20;
  /// Largest SVG file a content folder may hold (the shipped ones are a few kilobytes).
  static constexpr std::size_t kMaxSvgBytes = 256 * 1024;

  /// Why SVG text cannot be a sprite (too large, no sized <svg> element, or, with `rasterise`,
  /// not drawable at the smallest raster size), or "" when it can. Needs no window.
  static std::string svgProblem(const std::string& text, bool rasterise);
  /// Bounds on drawing an SVG from outside the game (an item pack's): each rasterisation of one
  /// runs in a process of its own, ended past either (processor time, and growth of its memory),
  /// so no picture can hang the game or take its memory; one that would is refused with the reason.
  static constexpr double kOutsideDrawSeconds = 2;
  static constexpr std::size_t kOutsideDrawBytes = std::size_t{256} << 20;
  /// svgProblem with `rasterise` for an SVG from outside the game: drawn at the smallest size
  /// within at most `seconds` (capped at kOutsideDrawSeconds) of processor time and
  /// kOutsideDrawBytes. `spent`, when given, gets the processor time the drawing took.
  static std::string outsideSvgProblem(const std::string& text, double seconds = kOutsideDrawSeconds,
                                       double* spent = nullptr);

  /// An empty library drawing into `window`.
  explicit SpriteLibrary(Window& window);
  /// A library holding every *.svg file of `folder`.
  SpriteLibrary(Window& window, const std::string& folder);
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  /// The live library (one per program), or nullptr: game code registers downloads through it.
  static SpriteLibrary* instance();

  /// Adds every *.svg file of a folder; returns how many were read. A missing folder is logged.
  int loadFolder(const std::string& folder);
  /// Adds (or replaces) one sprite from SVG text; `source` names it in messages. `outside`: it
  /// comes from outside the game and is drawn within the kOutsideDraw bounds at every size (one
  /// past them draws as a magenta box, with a message naming `source`).
  void addSvg(const std::string& name, std::string svgText, std::string source = {}, bool outside = false);
  /// Registers a decoded picture as a sprite under a runtime name (replacing one of that name).
  /// Refused, with a message, when it is empty, larger than kMaxRuntimeSide or inconsistent.
  bool registerImage(const std::string& name, const Image& image);
  /// Forgets a sprite (content or runtime) and its textures.
  void remove(const std::string& name);
  /// Whether a sprite of this name exists.
  bool has(std::string_view name) const;

  /// The raster side used for a sprite needing `pixels` on screen: a power of two in
  /// [kMinBucket, kMaxBucket].
  static int bucketFor(float pixels);
  /// Keeps big rasterised pictures in `folder` between runs, keyed by their SVG text, size and
  /// the rasteriser's version, so a later start reads them instead of rasterising again (the
  /// same pixels); empty keeps none (the default). A bad file there is removed and redone.
  void setRasterCache(const std::string& folder);
  /// Pictures made the same way when the game was built (the installation's, never written),
  /// read when `setRasterCache`'s folder has none yet: the first start needs not rasterise
  /// them. Empty reads none (the default); a missing folder is the same as an empty one.
  void setInstalledRasterCache(const std::string& folder);
  /// How many SVG rasterisations have happened (each costs real time; a picture read back
  /// from the raster cache counts too).
  int rasterCount() const;
  /// How many textures are held now.
  int textureCount() const;
  /// Bytes held by sprite pictures now (textures and shared pages).
  std::size_t keptBytes() const;
  /// Another bound than kKeptBytes (tests: a few small pictures past it).
  void setKeptBytesLimit(std::size_t bytes);
  /// Ages textures and frees those not drawn for kKeepFrames, then the least recently drawn
  /// past kKeptBytes; the renderer calls it each frame.
  void endFrame();

  /// The SDL side, for the renderer of this module (see detail/SpriteLibraryImpl.h).
  struct Impl;
  /// SDL's side (this module only).
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace sb
