#pragma once
// Text pictures for labels through SDL_ttf, cached per (size, text) and let go when unused.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/detail/FontLookup.h"
#include "platform/render/detail/WindowImpl.h"

namespace sb::detail {

/// The window must outlive the cache.

class TextCache {
 public:
  /// The family labels' letters come from, found through fontconfig (Debian's fonts-dejavu-core).
  static constexpr const char* kFontFamily = "DejaVu Sans";
  // Short: a label that changes every frame (a counter) makes a new picture each frame.
  static constexpr int kKeepFrames = 60;
  static constexpr int kMinPixels = 4;
  static constexpr int kMaxPixels = 512;

  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Uses another font file from now on (the old pictures go).
  void setFontPath(std::string path);
  /// The font file in use: the one set, else fontconfig's pick for kFontFamily (looked up on
  /// first use, as most scenes draw no label before their first frame); empty when none.
  const std::string& fontPath();

  /// A white picture of `text` with letters `pixels` high (lines split at '\n', aligned by
  /// `align`: 0 left, 1 centre, 2 right), or nullptr when there is no font or no text.
  SDL_Texture* get(Window::Impl& window, const std::string& text, int pixels, int align, int& w, int& h);
  /// Ages the pictures; frees those not drawn for kKeepFrames.
  void endFrame();
  /// How many text pictures are held.
  int size() const { return static_cast<int>(pictures_.size()); }
  /// How often every picture was let go at once (a new font), so a picture kept of them knows
  /// that a texture it names may since be another. (One let go because it went unused is
  /// named by no kept picture by then.)
  std::uint64_t clears() const { return clears_; }

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
  };
  TTF_Font* font(int pixels);
  void clear();
  /// Drops pictures that died with an old renderer without touching them.
  void checkRenderer();

  std::shared_future<FontMatch> lookup_;  // fontconfig's pick, looked up meanwhile
  std::string path_;
  bool pathKnown_ = false;  // path_ was set or looked up
  bool ttfInited_ = false;
  bool fontMissing_ = false;
  std::string fontBytes_;  // the font file, read once; every size's TTF_Font reads from it
  Window::Impl* window_ = nullptr;  // whose renderer made the pictures
  unsigned generation_ = 0;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<int, int, std::string>, Picture> pictures_;
  std::uint64_t frame_ = 0;
  std::uint64_t clears_ = 0;
};

}  // namespace sb::detail
