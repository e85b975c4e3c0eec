#pragma once
// SDL's side of SpriteLibrary, for this module's drawing code only.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/SpriteLibrary.h"
#include "platform/render/detail/AtlasPages.h"
#include "platform/render/detail/RasterPool.h"

namespace sb {

struct SpriteLibrary::Impl {
  struct Cached {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
    bool opaque = false;  // no pixel lets anything through: drawn without blending
    int atlas = -1;       // its copy in a shared page (small pictures), or -1
    std::size_t bytes = 0;
  };
  /// One of a sprite's textures stretched to the size it is drawn at.
  struct Stretched {
    Cached cached;
    SDL_Texture* from = nullptr;
    int w = 0, h = 0;
  };
  struct Entry {
    std::string svg;              // content sprites
    std::string source;           // file name for messages
    bool outside = false;         // from outside the game: drawn within bounds, apart
    std::optional<Image> image;   // runtime sprites
    bool broken = false;          // the SVG did not rasterise; warned once
    std::map<int, Cached> textures;  // by bucket (runtime pictures: bucket 0)
    // Some of them stretched to the sizes they are drawn at, so a scaled copy costs a plain one.
    std::vector<Stretched> stretched;
    // Rasterisations on the workers, by bucket.
    std::map<int, std::shared_ptr<detail::Raster>> pending;
  };
  /// A sprite's texture as a frame gets it.
  struct Picture {
    SDL_Texture* tex = nullptr;  // nullptr and not pending: missing or broken (draw the placeholder)
    bool opaque = false;         // no see-through pixel
    bool pending = false;        // still being rasterised: leave it out of this frame
    detail::AtlasSpot spot;      // the same picture in a shared page (page nullptr: none)
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  explicit Impl(Window& w) : window(&w) {}
  ~Impl();

  /// The texture of a sprite drawn `pixels` large on screen; no texture for a missing or
  /// broken sprite (warned once per name; the caller draws the placeholder). An SVG not yet
  /// rasterised at this size is queued on the workers; unless `waitForPictures`, the frame
  /// gets the sprite's texture of another size meanwhile, or a pending picture to leave out.
  Picture picture(std::string_view name, float pixels);
  /// `from` (one of this sprite's textures) stretched to w x h by SDL's own scaled copy, kept
  /// while it is drawn at that size; nullptr when it is too big to keep, cannot be made, or
  /// the sprite is drawn at more sizes this frame than are kept.
  SDL_Texture* stretched(std::string_view name, SDL_Texture* from, int w, int h);
  /// The largest stretched picture kept, in pixels (a ground strip seen close up).
  static constexpr long kMaxStretchedPixels = 16L * 1024 * 1024;
  /// Stretched sizes kept per sprite (a slot icon and the same picture on a button, say).
  static constexpr std::size_t kStretchedPerSprite = 4;
  /// Stretched pictures are big: one not drawn for a second goes.
  static constexpr int kStretchedKeepFrames = 60;
  void freeTextures(Entry& e);
  /// Destroys one of the entry's textures (and its stretches and its place in a page).
  void dropTexture(Entry& e, Cached& c);
  /// Frees the least recently drawn textures, never one drawn in `drawnFrame` (the frame just
  /// drawn), until those kept fit in keptBytesLimit.
  void trimToBudget(std::uint64_t drawnFrame);
  Picture pictureOf(const Cached& c) const;
  void dropStretched(Entry& e, std::size_t i);
  /// All stretched pictures together, in pixels (128 MiB).
  static constexpr long kMaxStretchedTotal = 32L * 1024 * 1024;
  /// Textures die with their renderer: forget them when the window made a new one.
  void checkRenderer();

  Window* window;
  detail::RasterPool pool;
  bool waitForPictures = true;
  std::string cacheFolder;  // big rasters kept between runs (empty: none)
  std::string installedCacheFolder;  // big rasters made when the game was built, read only (empty: none)
  bool warnedCache = false;
  int missed = 0;    // pictures a frame went without since the renderer last asked
  int standIns = 0;  // pictures drawn in another size meanwhile
  unsigned generation = 0;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries;
  std::unordered_set<std::string, Hash, std::equal_to<>> warnedMissing;
  std::uint64_t frame = 0;
  long stretchedPixels = 0;
  int rasters = 0;
  std::uint64_t texturesMade = 0;  // ever, so a picture kept of them knows when one changed
  detail::AtlasPages atlas;
  std::size_t textureBytes = 0;  // sprite textures held (pages not counted)
  std::size_t keptBytesLimit = SpriteLibrary::kKeptBytes;
};

}  // namespace sb
