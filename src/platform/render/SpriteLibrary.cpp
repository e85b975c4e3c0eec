#include "platform/render/SpriteLibrary.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "platform/render/detail/BoundedRaster.h"
#include "platform/render/detail/RasterCache.h"
#include "platform/render/detail/SpriteLibraryImpl.h"
#include "platform/render/detail/WindowImpl.h"

namespace sb {
namespace {
// Set by the constructor and cleared by the destructor, so instance() gives nullptr outside the
// library's life.
SpriteLibrary* gInstance = nullptr;

// SDL_image leaks its parse when an SVG has no size, so text that is plainly no sized SVG is
// turned away before it gets there.
bool looksLikeSizedSvg(const std::string& text) {
  // Only the opening tag is searched, so a width on a child shape does not count: "<svg><rect
  // width='5'/>" leaves "<svg" to look in and is refused. A tag that is never closed is searched
  // to the end of the text.
  const std::size_t tag = text.find("<svg");
  if (tag == std::string::npos) return false;
  const std::size_t end = text.find('>', tag);
  const std::string head = text.substr(tag, end == std::string::npos ? std::string::npos : end - tag);
  return head.find("viewBox") != std::string::npos || head.find("width") != std::string::npos;
}

// Whether every pixel of a picture is fully opaque (a backdrop, a crate's face), so it can be
// copied without blending: the same pixels for much less work.
bool withoutSeeThrough(SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  // The scan below reads whole 32-bit pixels. Answering false for other formats costs only some
  // blending, whereas a wrong true would lose transparency.
  if (f->BytesPerPixel != 4) return false;
  // A format without alpha bits cannot hold a see-through pixel, so no scan is needed.
  if (f->Amask == 0) return true;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool solid = true;
  for (int y = 0; y < s->h && solid; ++y) {
    // Rows are stepped by pitch in bytes, since a row may be padded beyond its w * 4 bytes of
    // pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    // One pixel below full alpha, even 254 of 255, settles the answer; the break leaves this row
    // and the test of solid ends the outer loop.
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & f->Amask) != f->Amask) {
        solid = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return solid;
}
}  // namespace

std::string SpriteLibrary::svgProblem(const std::string& text, bool rasterise) {
  // Text of exactly kMaxSvgBytes (262144) still passes. The limit also keeps the size well inside
  // the int that SDL_RWFromConstMem takes below.
  if (text.size() > kMaxSvgBytes)
    return "is " + std::to_string(text.size()) + " bytes, more than " + std::to_string(kMaxSvgBytes);
  if (!looksLikeSizedSvg(text)) return "has no <svg> element with a viewBox or width";
  if (!rasterise) return {};
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  // A trial drawing at 16 x 16, the cheapest size, whose result is thrown away. The loader does
  // not close the stream, so it is closed here whether or not drawing worked.
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, kMinBucket, kMinBucket) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) return std::string("cannot be drawn (") + SDL_GetError() + ")";
  SDL_FreeSurface(surface);
  return {};
}

std::string SpriteLibrary::outsideSvgProblem(const std::string& text, double seconds, double* spent) {
  if (spent) *spent = 0;
  if (std::string problem = svgProblem(text, false); !problem.empty()) return problem;
  std::string error;
  const detail::RasterBounds bounds{std::min(seconds, kOutsideDrawSeconds), kOutsideDrawBytes};
  SDL_Surface* surface = detail::rasteriseBounded(text, kMinBucket, bounds, error, spent);
  if (!surface) return "cannot be drawn (" + error + ")";
  SDL_FreeSurface(surface);
  return {};
}

SpriteLibrary::SpriteLibrary(Window& window) : impl_(std::make_unique<Impl>(window)) {
  assert(!gInstance && "one SpriteLibrary per program");
  // Starting from the window's present generation keeps the first checkRenderer from taking the
  // renderer for a new one.
  impl_->generation = window.impl().generation;
  gInstance = this;
}

SpriteLibrary::SpriteLibrary(Window& window, const std::string& folder) : SpriteLibrary(window) {
  loadFolder(folder);
}

// impl_ is destroyed after this body, and its destructor still asks the window for its generation,
// so the window must outlive the library.
SpriteLibrary::~SpriteLibrary() { gInstance = nullptr; }

SpriteLibrary* SpriteLibrary::instance() { return gInstance; }

int SpriteLibrary::loadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    logWarning("sprites: no folder \"" + folder + "\"; every sprite will draw as a magenta box");
    return 0;
  }
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  int count = 0;
  for (const fs::path& p : files) {
    std::string text, error;
    if (!readBoundedFile(p.string(), JsonLimits{}.maxBytes, text, error)) {
      logWarning("sprites: " + error + "; it draws as a magenta box");
      continue;
    }
    // A sprite that can never draw is left out (it draws as the magenta box of a missing one);
    // drawing each one here would cost start-up time, so only the content check rasterises all.
    const std::string problem = svgProblem(text, false);
    if (!problem.empty()) {
      logContentError("sprite \"" + p.string() + "\" " + problem + "; it draws as a magenta box");
      continue;
    }
    addSvg(p.stem().string(), std::move(text), p.string());
    ++count;
  }
  return count;
}

void SpriteLibrary::addSvg(const std::string& name, std::string svgText, std::string source, bool outside) {
  assert(!name.empty());
  Impl& m = *impl_;
  remove(name);
  Impl::Entry& e = m.entries[name];
  e.svg = std::move(svgText);
  e.outside = outside;
  e.source = source.empty() ? name : std::move(source);
}

bool SpriteLibrary::registerImage(const std::string& name, const Image& image) {
  assert(!name.empty());
  // The sides are checked before they are multiplied, so negative or huge values never reach the
  // byte count. A 64 x 32 picture must bring exactly 64 * 32 * 4 = 8192 bytes. A refusal leaves an
  // earlier picture of that name in place.
  const bool sized = image.width > 0 && image.height > 0 && image.width <= kMaxRuntimeSide &&
                     image.height <= kMaxRuntimeSide;
  if (!sized || image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    logWarning("sprite \"" + name + "\": a picture of " + std::to_string(image.width) + " x " +
               std::to_string(image.height) + " with " + std::to_string(image.rgba.size()) +
               " bytes is empty, inconsistent or larger than " + std::to_string(kMaxRuntimeSide) +
               " pixels a side; not registered");
    return false;
  }
  remove(name);
  Impl::Entry& e = impl_->entries[name];
  e.image = image;
  e.source = "runtime picture \"" + name + "\"";
  // Forgets that this name was once missing, so that it is reported again if the picture is later
  // removed while still in use.
  impl_->warnedMissing.erase(name);
  return true;
}

void SpriteLibrary::remove(const std::string& name) {
  Impl& m = *impl_;
  // Must come before freeTextures: after a change of renderer the kept pointers are already dead
  // and must be forgotten, not destroyed again.
  m.checkRenderer();
  auto it = m.entries.find(name);
  if (it == m.entries.end()) return;
  m.freeTextures(it->second);
  m.entries.erase(it);
}

bool SpriteLibrary::has(std::string_view name) const { return impl_->entries.find(name) != impl_->entries.end(); }

// Doubles from 16 until the side covers the need: 100 gives 16, 32, 64, 128. Exactly 64 stays 64,
// zero or less gives 16, and 5000 stops at 2048 and is scaled up when drawn.
int SpriteLibrary::bucketFor(float pixels) {
  int b = kMinBucket;
  while (b < kMaxBucket && static_cast<float>(b) < pixels) b *= 2;
  return b;
}

int SpriteLibrary::rasterCount() const { return impl_->rasters; }

void SpriteLibrary::setRasterCache(const std::string& folder) {
  impl_->cacheFolder = folder;
  // Stores trim it too, but a run that stores nothing new would leave it as large as it found it.
  if (!folder.empty()) detail::trimRasterCache(folder);
}

void SpriteLibrary::setInstalledRasterCache(const std::string& folder) { impl_->installedCacheFolder = folder; }

// Counts the textures kept per bucket; stretched copies are not included.
int SpriteLibrary::textureCount() const {
  int n = 0;
  for (const auto& [name, e] : impl_->entries) n += static_cast<int>(e.textures.size());
  return n;
}

std::size_t SpriteLibrary::keptBytes() const { return impl_->textureBytes + impl_->atlas.bytes(); }
void SpriteLibrary::setKeptBytesLimit(std::size_t bytes) { impl_->keptBytesLimit = bytes; }

void SpriteLibrary::endFrame() {
  Impl& m = *impl_;
  m.checkRenderer();
  ++m.frame;
  for (auto& [name, e] : m.entries) {
    for (std::size_t i = e.stretched.size(); i-- > 0;)
      if (m.frame - e.stretched[i].cached.lastUsed > static_cast<std::uint64_t>(Impl::kStretchedKeepFrames))
        m.dropStretched(e, i);
    for (auto it = e.textures.begin(); it != e.textures.end();) {
      if (m.frame - it->second.lastUsed > static_cast<std::uint64_t>(kKeepFrames)) {
        m.dropTexture(e, it->second);
        it = e.textures.erase(it);
      } else {
        ++it;
      }
    }
  }
  m.trimToBudget(m.frame - 1);
}

// ---- Impl -----------------------------------------------------------------------------------

SpriteLibrary::Impl::~Impl() {
  // Forgets textures that went with an earlier renderer, so that only living ones are destroyed
  // below.
  checkRenderer();
  for (auto& [name, e] : entries) freeTextures(e);
}

void SpriteLibrary::Impl::freeTextures(Entry& e) {
  for (auto& [bucket, c] : e.textures) dropTexture(e, c);
  e.textures.clear();
  for (std::size_t i = e.stretched.size(); i-- > 0;) dropStretched(e, i);
  e.pending.clear();  // a worker still on one frees it when done
}

void SpriteLibrary::Impl::dropTexture(Entry& e, Cached& c) {
  // A stretch of it must not outlive it: a new texture may get its address.
  for (std::size_t i = e.stretched.size(); i-- > 0;)
    if (e.stretched[i].from == c.texture) dropStretched(e, i);
  SDL_DestroyTexture(c.texture);
  atlas.release(c.atlas);
  textureBytes -= c.bytes;
  c = Cached{};
}

void SpriteLibrary::Impl::trimToBudget(std::uint64_t drawnFrame) {
  if (textureBytes + atlas.bytes() <= keptBytesLimit) return;
  struct Kept {
    std::uint64_t lastUsed;
    Entry* entry;
    int bucket;
  };
  std::vector<Kept> kept;
  for (auto& [name, e] : entries)
    for (auto& [bucket, c] : e.textures)
      if (c.lastUsed < drawnFrame) kept.push_back({c.lastUsed, &e, bucket});
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.lastUsed < b.lastUsed; });
  for (const Kept& k : kept) {
    if (textureBytes + atlas.bytes() <= keptBytesLimit) break;
    auto it = k.entry->textures.find(k.bucket);
    dropTexture(*k.entry, it->second);
    k.entry->textures.erase(it);
  }
}

SpriteLibrary::Impl::Picture SpriteLibrary::Impl::pictureOf(const Cached& c) const {
  Picture p{c.texture, c.opaque, false, {}};
  if (c.atlas >= 0) p.spot = atlas.spot(c.atlas);
  return p;
}

// Fills the gap with the last element, so the order of the list and indexes into it do not survive
// a call. The copy's area is given back to the shared budget first, while its size can still be
// read.
void SpriteLibrary::Impl::dropStretched(Entry& e, std::size_t i) {
  SDL_DestroyTexture(e.stretched[i].cached.texture);
  stretchedPixels -= static_cast<long>(e.stretched[i].w) * e.stretched[i].h;
  e.stretched[i] = e.stretched.back();
  e.stretched.pop_back();
}

// Gives a copy of `from` at exactly w x h, made once and reused while it stays in the list.
// nullptr is an ordinary answer, for a size over the limit, an unknown name, a full budget or an
// SDL failure, and the caller must be ready for it.
SDL_Texture* SpriteLibrary::Impl::stretched(std::string_view name, SDL_Texture* from, int w, int h) {
  checkRenderer();
  const long pixels = static_cast<long>(w) * h;
  if (pixels > kMaxStretchedPixels) return nullptr;
  auto it = entries.find(name);
  if (it == entries.end()) return nullptr;
  Entry& e = it->second;
  // The copy inherits the opaque mark of its source; a `from` that is not among this sprite's
  // textures counts as see-through.
  bool opaque = false;
  for (const auto& [bucket, c] : e.textures)
    if (c.texture == from) opaque = c.opaque;
  // The list's size stands for "none found yet", as no index can equal it.
  std::size_t oldest = e.stretched.size();
  for (std::size_t i = 0; i < e.stretched.size(); ++i) {
    Stretched& s = e.stretched[i];
    if (s.from == from && s.w == w && s.h == h) {
      s.cached.lastUsed = frame;
      return s.cached.texture;
    }
    if (oldest == e.stretched.size() || s.cached.lastUsed < e.stretched[oldest].cached.lastUsed) oldest = i;
  }
  if (e.stretched.size() >= kStretchedPerSprite) {
    // Every kept size is in use this frame: stretching one more each time would cost more than
    // SDL's own scaled copy.
    if (e.stretched[oldest].cached.lastUsed == frame) return nullptr;
    // Dropped before the check of the total, so the pixels it gives back count towards the new
    // copy.
    dropStretched(e, oldest);
  }
  // All sprites' together stay within bounds too (a zoom through many sizes close up).
  if (stretchedPixels + pixels > kMaxStretchedTotal) return nullptr;
  SDL_Renderer* r = window->impl().renderer;
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!tex) return nullptr;
  // Stretched as SDL stretches it on the way to the screen: plainly (no tint, no blending);
  // tint and blending come with the copy to the screen.
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  // `from` is shared with other drawing, so its tint, alpha and blend mode are saved here and put
  // back whether or not the copy succeeds.
  Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureColorMod(from, &cr, &cg, &cb);
  SDL_GetTextureAlphaMod(from, &ca);
  SDL_GetTextureBlendMode(from, &mode);
  // A tint left on here would go into the copy and then be applied a second time on the way to the
  // screen: half alpha would end up as a quarter.
  SDL_SetTextureColorMod(from, 255, 255, 255);
  SDL_SetTextureAlphaMod(from, 255);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  const bool made = SDL_SetRenderTarget(r, tex) == 0 && SDL_RenderCopy(r, from, nullptr, nullptr) == 0;
  SDL_SetRenderTarget(r, previous);
  SDL_SetTextureColorMod(from, cr, cg, cb);
  SDL_SetTextureAlphaMod(from, ca);
  SDL_SetTextureBlendMode(from, mode);
  if (!made) {
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, mode);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  e.stretched.push_back({{tex, frame, opaque}, from, w, h});
  stretchedPixels += pixels;
  return tex;
}

void SpriteLibrary::Impl::checkRenderer() {
  if (generation == window->impl().generation) return;
  generation = window->impl().generation;
  for (auto& [name, e] : entries) {  // already destroyed with their renderer
    e.textures.clear();
    e.stretched.clear();
  }
  stretchedPixels = 0;
  textureBytes = 0;
  atlas.forget();
}

SpriteLibrary::Impl::Picture SpriteLibrary::Impl::picture(std::string_view name, float pixels) {
  checkRenderer();
  auto it = entries.find(name);
  if (it == entries.end()) {
    if (warnedMissing.find(name) == warnedMissing.end()) {
      warnedMissing.emplace(name);
      logWarning("no sprite named \"" + std::string(name) + "\"; drawing a magenta box in its place");
    }
    return {};
  }
  Entry& e = it->second;
  if (e.broken) return {};
  const int bucket = e.image ? 0 : bucketFor(pixels);
  auto found = e.textures.find(bucket);
  if (found != e.textures.end()) {
    found->second.lastUsed = frame;
    return pictureOf(found->second);
  }

  SDL_Surface* surface = nullptr;
  std::string error;
  std::shared_ptr<detail::Raster> job;  // owns the surface it made
  if (e.image) {
    surface = SDL_CreateRGBSurfaceWithFormatFrom(e.image->rgba.data(), e.image->width, e.image->height, 32,
                                                 e.image->width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) error = SDL_GetError();
  } else if (!looksLikeSizedSvg(e.svg)) {
    error = "no <svg> element with a viewBox or width";
  } else {
    std::shared_ptr<detail::Raster>& slot = e.pending[bucket];
    if (!slot) {
      slot = std::make_shared<detail::Raster>();
      slot->svg = e.svg;
      slot->bucket = bucket;
      slot->cacheFolder = cacheFolder;
      slot->installedFolder = installedCacheFolder;
      slot->outside = e.outside;
      pool.submit(slot);
      ++rasters;
    }
    if (!pool.done(*slot)) {
      if (!waitForPictures) {
        // The nearest size already made stands in: the right picture, a little soft or sharp,
        // so a zoom across a size never holds the frame up. Only a sprite with no picture at
        // all yet makes the frame wait (a little) for its workers.
        Cached* near = nullptr;
        int nearBucket = 0;
        for (auto& [b, c] : e.textures)
          if (!near || std::abs(b - bucket) < std::abs(nearBucket - bucket)) near = &c, nearBucket = b;
        if (near) {
          ++standIns;
          near->lastUsed = frame;
          return pictureOf(*near);
        }
        ++missed;
        return {nullptr, false, true, {}};
      }
      pool.wait(*slot);
    }
    job = std::move(slot);
    e.pending.erase(bucket);
    surface = job->surface;
    error = job->error;
    for (const std::string& note : pool.takeNotes())
      if (!warnedCache) {
        warnedCache = true;  // once: a folder that cannot be written would say it for each
        logWarning("sprites: " + note);
      }
  }
  SDL_Renderer* renderer = window->impl().renderer;
  SDL_Texture* tex = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
  if (surface && !tex) error = SDL_GetError();
  const bool solid = tex && withoutSeeThrough(surface);
  if (!tex) {
    if (surface && !job) SDL_FreeSurface(surface);
    e.broken = true;
    const std::string line = "sprite \"" + std::string(name) + "\" (" + e.source + ") could not be drawn (" + error +
                             "); drawing a magenta box in its place";
    // A content picture that fails is the content's fault; a download that fails is not.
    if (e.image) logWarning(line);
    else logContentError(line);
    return {};
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  Uint32 format = 0;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, &format, nullptr, &tw, &th);
  // A small picture gets a copy in a shared page too, in its own texture's pixel format, so
  // runs of sprites draw in one call each; the texture of its own serves every other way of
  // drawing it (cut at the screen's edges, stretched, upright).
  const int spot = atlas.place(renderer, surface, format);
  Cached& kept = e.textures[bucket];
  kept = {tex, frame, solid, spot, static_cast<std::size_t>(tw) * static_cast<std::size_t>(th) * 4};
  textureBytes += kept.bytes;
  ++texturesMade;
  if (surface && !job) SDL_FreeSurface(surface);
  return pictureOf(kept);
}

}  // namespace sb
