#include "platform/render/detail/AtlasPages.h"

#include <cassert>
#include <cstring>

namespace sb::detail {

AtlasPages::~AtlasPages() {
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
}

int AtlasPages::slotSideFor(int w, int h) {
  int side = 16;
  while (side < w || side < h) side *= 2;
  return side + 2;
}

int AtlasPages::place(SDL_Renderer* r, SDL_Surface* surface, Uint32 format) {
  if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w > kMaxSide || surface->h > kMaxSide) return -1;
  if (SDL_BYTESPERPIXEL(format) != 4) return -1;
  const int side = slotSideFor(surface->w, surface->h);
  int pageIndex = -1;
  for (std::size_t i = 0; i < pages_.size() && pageIndex < 0; ++i)
    if (pages_[i].texture && pages_[i].slotSide == side && pages_[i].format == format &&
        pages_[i].usedCount < static_cast<int>(pages_[i].used.size()))
      pageIndex = static_cast<int>(i);
  if (pageIndex < 0) {
    Page p;
    p.slotSide = side;
    p.perRow = kPageSide / side;
    p.format = format;
    p.texture = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, kPageSide, kPageSide);
    if (!p.texture) return -1;
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    p.used.assign(static_cast<std::size_t>(p.perRow * p.perRow), false);
    for (std::size_t i = 0; i <= pages_.size(); ++i)
      if (i == pages_.size() || !pages_[i].texture) {
        pageIndex = static_cast<int>(i);
        break;
      }
    if (pageIndex == static_cast<int>(pages_.size())) pages_.push_back(std::move(p));
    else pages_[static_cast<std::size_t>(pageIndex)] = std::move(p);
  }
  Page& page = pages_[static_cast<std::size_t>(pageIndex)];

  // The picture with its edge texels repeated once all round.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
  if (!converted) return -1;
  const int w = converted->w, h = converted->h, pw = w + 2, ph = h + 2;
  std::vector<Uint32> padded(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph));
  if (SDL_MUSTLOCK(converted)) SDL_LockSurface(converted);
  for (int y = 0; y < ph; ++y) {
    const int sy = y == 0 ? 0 : (y > h ? h - 1 : y - 1);
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(converted->pixels) +
                                                      static_cast<std::ptrdiff_t>(sy) * converted->pitch);
    Uint32* out = padded.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pw);
    out[0] = row[0];
    std::memcpy(out + 1, row, static_cast<std::size_t>(w) * 4);
    out[pw - 1] = row[w - 1];
  }
  if (SDL_MUSTLOCK(converted)) SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);

  int index = 0;
  while (page.used[static_cast<std::size_t>(index)]) ++index;
  const SDL_Rect at{(index % page.perRow) * side, (index / page.perRow) * side, pw, ph};
  if (SDL_UpdateTexture(page.texture, &at, padded.data(), pw * 4) != 0) return -1;
  page.used[static_cast<std::size_t>(index)] = true;
  ++page.usedCount;

  int handle = 0;
  if (!freeHandles_.empty()) {
    handle = freeHandles_.back();
    freeHandles_.pop_back();
  } else {
    handle = static_cast<int>(slots_.size());
    slots_.emplace_back();
  }
  slots_[static_cast<std::size_t>(handle)] = {pageIndex, index, w, h};
  return handle;
}

AtlasSpot AtlasPages::spot(int handle) const {
  assert(handle >= 0 && handle < static_cast<int>(slots_.size()) && slots_[static_cast<std::size_t>(handle)].page >= 0);
  const Slot& s = slots_[static_cast<std::size_t>(handle)];
  const Page& p = pages_[static_cast<std::size_t>(s.page)];
  // A page's side is a power of two, so these are exact: SDL's software renderer takes
  // u * width back to whole texels and lands on the very texel the picture's own texture gives.
  constexpr auto side = static_cast<float>(kPageSide);
  const float x = static_cast<float>((s.index % p.perRow) * p.slotSide + 1);
  const float y = static_cast<float>((s.index / p.perRow) * p.slotSide + 1);
  return {p.texture, x / side, y / side, (x + static_cast<float>(s.w)) / side, (y + static_cast<float>(s.h)) / side};
}

void AtlasPages::release(int handle) {
  if (handle < 0 || handle >= static_cast<int>(slots_.size())) return;
  Slot& s = slots_[static_cast<std::size_t>(handle)];
  if (s.page < 0) return;
  Page& p = pages_[static_cast<std::size_t>(s.page)];
  if (p.texture) {
    p.used[static_cast<std::size_t>(s.index)] = false;
    if (--p.usedCount == 0) {
      SDL_DestroyTexture(p.texture);
      p = Page{};
    }
  }
  s = Slot{};
  freeHandles_.push_back(handle);
}

void AtlasPages::forget() {
  pages_.clear();
  slots_.clear();
  freeHandles_.clear();
}

std::size_t AtlasPages::bytes() const {
  std::size_t n = 0;
  for (const Page& p : pages_)
    if (p.texture) n += std::size_t{kPageSide} * kPageSide * 4;
  return n;
}

int AtlasPages::pageCount() const {
  int n = 0;
  for (const Page& p : pages_) n += p.texture ? 1 : 0;
  return n;
}

}  // namespace sb::detail
