#pragma once
// SDL's side of SpriteLibrary, for this module's drawing code only.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/SpriteLibrary.h"

namespace sb {

struct SpriteLibrary::Impl {
  struct Cached {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  struct Entry {
    std::string svg;              // content sprites
    std::string source;           // file name for messages
    std::optional<Image> image;   // runtime sprites
    bool broken = false;          // the SVG did not rasterise; warned once
    std::map<int, Cached> textures;  // by bucket (runtime pictures: bucket 0)
    // One of them stretched to the size it is drawn at, for big sprites running off screen.
    Cached stretched;
    SDL_Texture* stretchedFrom = nullptr;
    int stretchedW = 0, stretchedH = 0;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  explicit Impl(Window& w) : window(&w) {}
  ~Impl();

  /// The texture of a sprite drawn `pixels` large on screen, or nullptr for a missing or
  /// broken sprite (warned once per name; the caller draws the placeholder).
  SDL_Texture* texture(std::string_view name, float pixels);
  /// `from` (one of this sprite's textures) stretched to w x h by SDL's own scaled copy, kept
  /// while it is drawn at that size; nullptr when it is too big to keep or cannot be made.
  SDL_Texture* stretched(std::string_view name, SDL_Texture* from, int w, int h);
  /// The largest stretched picture kept, in pixels (a ground strip seen close up).
  static constexpr long kMaxStretchedPixels = 16L * 1024 * 1024;
  /// Stretched pictures are big: one not drawn for a second goes.
  static constexpr int kStretchedKeepFrames = 60;
  void freeTextures(Entry& e);
  /// Textures die with their renderer: forget them when the window made a new one.
  void checkRenderer();

  Window* window;
  unsigned generation = 0;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries;
  std::unordered_set<std::string, Hash, std::equal_to<>> warnedMissing;
  std::uint64_t frame = 0;
  int rasters = 0;
  std::uint64_t texturesMade = 0;  // ever, so a picture kept of them knows when one changed
};

}  // namespace sb
