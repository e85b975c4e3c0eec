#pragma once
// Small rasterised sprites packed into shared textures (pages), so a run of sprites drawn one
// after another from the same page goes to SDL as one geometry call instead of one call (and
// one texture change) each.
#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

namespace sb::detail {

/// Where a picture lives in a page: the page and the picture's own texels in it, as texture
/// coordinates (the border of repeated edge texels around it is left out).
struct AtlasSpot {
  SDL_Texture* page = nullptr;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

/// Pages of square slots, one slot size per page: a slot is a power-of-two bucket and a texel
/// of border each side. The border repeats the picture's edge texels, so a smoothing renderer
/// sampling half a texel past the edge sees what the picture's own texture (clamped at its
/// edges) would give, never a neighbour. Slots are freed one by one; a page left empty goes.
class AtlasPages {
 public:
  /// Pictures with a side larger than this keep a texture of their own only.
  static constexpr int kMaxSide = 256;
  /// A page's side (a power of two); slots are laid out in as many whole rows as fit.
  static constexpr int kPageSide = 1024;

  AtlasPages() = default;
  ~AtlasPages();
  AtlasPages(const AtlasPages&) = delete;
  AtlasPages& operator=(const AtlasPages&) = delete;

  /// Copies `surface` into a free slot of a page in `format` (made when none has room); -1 when
  /// it is too big or no page can be made. The handle names the slot for spot() and release().
  int place(SDL_Renderer* r, SDL_Surface* surface, Uint32 format);
  AtlasSpot spot(int handle) const;
  void release(int handle);
  /// Forgets every page without destroying it (its renderer is gone, and the pages with it).
  void forget();
  /// Bytes held by pages.
  std::size_t bytes() const;
  int pageCount() const;

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int slotSide = 0, perRow = 0;
    Uint32 format = 0;
    std::vector<bool> used;
    int usedCount = 0;
  };
  struct Slot {
    int page = -1, index = -1;
    int w = 0, h = 0;
  };
  static int slotSideFor(int w, int h);

  std::vector<Page> pages_;  // a destroyed page keeps its place (texture nullptr) for the handles
  std::vector<Slot> slots_;  // by handle; page -1: free handle
  std::vector<int> freeHandles_;
};

}  // namespace sb::detail
