#pragma once
// Big rasterised sprites kept on disk between runs, keyed by their SVG text, their size and
// the rasteriser's version: the menu's backdrop alone takes tens of milliseconds to rasterise,
// and reads back in a few.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

namespace sb::detail {

/// Pictures smaller than this many pixels are cheaper to rasterise than to read.
inline constexpr long kCachedRasterMinPixels = 256L * 256;
/// The folder is kept under this many bytes, the least recently used pictures going first.
inline constexpr std::uintmax_t kRasterCacheMaxBytes = 96u << 20;

/// The file of `folder` that holds the picture of `svg` rasterised into a bucket-sided square.
std::string rasterCacheFile(const std::string& folder, const std::string& svg, int bucket);
/// The kept picture, or nullptr when there is none. A file that is not a whole picture, whose
/// pixels do not match the checksum it carries, or from an older game without one, is removed
/// and `note` says so (the caller rasterises afresh). A `readOnly` folder (the pictures an
/// installation comes with) is only read: nothing there is touched or removed.
SDL_Surface* loadCachedRaster(const std::string& folder, const std::string& svg, int bucket, std::string& note,
                              bool readOnly = false);
/// Keeps a picture (written whole or not at all, with its checksum) and trims the folder;
/// `note` says why one could not be kept.
void storeCachedRaster(const std::string& folder, const std::string& svg, int bucket, SDL_Surface* s, std::string& note);
/// Brings the folder under its bound, the least recently used pictures going first, and
/// removes what killed writers left there long ago. Called at start and after each store.
void trimRasterCache(const std::string& folder);

}  // namespace sb::detail
