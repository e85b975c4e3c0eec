#include "platform/render/detail/TextCache.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/render/detail/FontLookup.h"

namespace sb::detail {

TextCache::TextCache() : lookup_(findFontInBackground(kFontFamily)) {
  if (TTF_Init() == 0) ttfInited_ = true;
  else logError(std::string("SDL_ttf could not start (") + TTF_GetError() + "); labels show no text");
}

namespace {
// Scalable fonts with many scripts run to a few tens of megabytes; beyond that it is no font.
constexpr std::size_t kMaxFontBytes = 64u << 20;
}  // namespace

TextCache::~TextCache() {
  // Fonts have to be closed while SDL_ttf still runs, so this comes before TTF_Quit, which is
  // called only to match a TTF_Init that worked.
  clear();
  if (ttfInited_) TTF_Quit();
}

void TextCache::checkRenderer() {
  if (window_ && window_->generation != generation_) {
    // Only the textures are forgotten; the open fonts belong to no renderer and stay usable.
    pictures_.clear();
    generation_ = window_->generation;
  }
}

void TextCache::clear() {
  // Comes before the destroy loop, which would otherwise free textures that went with a replaced
  // renderer.
  checkRenderer();
  ++clears_;
  for (auto& [key, p] : pictures_) SDL_DestroyTexture(p.texture);
  pictures_.clear();
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
}

void TextCache::setFontPath(std::string path) {
  clear();
  path_ = std::move(path);
  pathKnown_ = true;
  // Gives the new file a chance after an earlier failure; font() opens nothing while this is set.
  fontMissing_ = false;
}

const std::string& TextCache::fontPath() {
  if (pathKnown_) return path_;
  pathKnown_ = true;
  // Blocks until the background search has finished, if it has not yet.
  const FontMatch found = lookup_.get();
  path_ = found.file;
  // Each said once: every label would repeat it every frame.
  if (path_.empty()) {
    fontMissing_ = true;
    logError(std::string("labels show no text: fontconfig finds neither \"") + kFontFamily +
             "\" nor any other scalable font (install the fonts-dejavu-core package)");
  } else if (found.family != kFontFamily) {
    logWarning(std::string("the font \"") + kFontFamily + "\" is not installed; labels use \"" + found.family +
               "\" (" + path_ + ") instead (install the fonts-dejavu-core package)");
  }
  return path_;
}

TTF_Font* TextCache::font(int pixels) {
  if (!ttfInited_) return nullptr;
  const std::string& path = fontPath();
  if (fontMissing_) return nullptr;
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  // Read through the game's own file opening (never waiting on a FIFO), then opened from memory.
  if (fontBytes_.empty()) {
    std::string error;
    if (!readBoundedFile(path, kMaxFontBytes, fontBytes_, error)) {
      fontMissing_ = true;
      std::error_code ec;
      logError("labels show no text: the font " + error +
               (std::filesystem::exists(path, ec) ? "" : " (install the fonts-dejavu-core package)"));
      return nullptr;
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
  if (!f) {
    fontMissing_ = true;
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    logError("labels show no text: the font \"" + path + "\" " +
             (exists ? std::string("could not be opened (") + TTF_GetError() + ")"
                     : "is missing (install the fonts-dejavu-core package)"));
    return nullptr;
  }
  fonts_.emplace(pixels, f);
  return f;
}

SDL_Texture* TextCache::get(Window::Impl& window, const std::string& text, int pixels, int align, int& w, int& h) {
  if (text.empty()) return nullptr;
  if (window_ != &window) {
    // Runs while window_ still names the old window, whose generation tells whether the old
    // textures are alive.
    clear();
    window_ = &window;
    generation_ = window.generation;
  }
  checkRenderer();
  // Clamped before the key is built, so sizes 600 and 900 share the one picture made at 512.
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  auto key = std::make_tuple(pixels, align, text);
  auto it = pictures_.find(key);
  if (it == pictures_.end()) {
    TTF_Font* f = font(pixels);
    if (!f) return nullptr;
    // Alignment is a setting of the font, and fonts are shared by size alone, so it is set again
    // before each render.
    TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
    // Wrap length 0: lines break only at '\n'.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(window.renderer, s) : nullptr;
    Picture p;
    if (s) {
      p.w = s->w;
      p.h = s->h;
      SDL_FreeSurface(s);
    }
    // Nothing is kept after a failure: the next call tries again, and w and h stay as the caller
    // had them.
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    p.texture = t;
    it = pictures_.emplace(std::move(key), p).first;
  }
  it->second.lastUsed = frame_;
  w = it->second.w;
  h = it->second.h;
  return it->second.texture;
}

void TextCache::endFrame() {
  checkRenderer();
  ++frame_;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    // A picture last drawn at frame 100 stays while frame_ is at most 160 (60 is not more than 60)
    // and goes at 161.
    if (frame_ - it->second.lastUsed > static_cast<std::uint64_t>(kKeepFrames)) {
      SDL_DestroyTexture(it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sb::detail
