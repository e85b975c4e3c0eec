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
  void freeTextures(Entry& e);
  /// Textures die with their renderer: forget them when the window made a new one.
  void checkRenderer();

  Window* window;
  unsigned generation = 0;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries;
  std::unordered_set<std::string, Hash, std::equal_to<>> warnedMissing;
  std::uint64_t frame = 0;
  int rasters = 0;
};

}  // namespace sb
