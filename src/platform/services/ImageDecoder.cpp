/*
 * Decodes PNG or JPEG bytes into tightly packed RGBA rows, stopping at the first check that fails.
 * The checks go from cheap to costly: the byte count, the size in the header, then the decoding by
 * SDL_image, whose result is measured before it is converted. Refusals go through one helper that
 * logs a warning and fills in the error, so a result holds either a picture or a reason.
 */
#include "platform/services/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cassert>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/core/Log.h"
#include "platform/services/ImageHeader.h"
#include "platform/services/LinkAddress.h"

namespace sb {
namespace {

std::string sizeText(long w, long h) { return std::to_string(w) + "x" + std::to_string(h); }

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

ImageDecoder::ImageDecoder(ImageLimits limits) : limits_(limits) {
  assert(limits_.maxWidth > 0 && limits_.maxHeight > 0);
  // SDL_RWFromConstMem takes its length as an int; a limit within INT_MAX keeps the cast in decode
  // from losing bits.
  assert(limits_.maxBytes > 0 && limits_.maxBytes <= static_cast<std::size_t>(INT_MAX));
}

ImageResult ImageDecoder::decode(std::span<const std::uint8_t> bytes, std::string_view source) const {
  ImageResult result;
  auto refuse = [&](std::string why) {
    logWarning("picture" + (source.empty() ? std::string() : " from " + addressForLog(source)) +
               " refused: " + why);
    result.error = std::move(why);
    return result;
  };
  // Each side is held to its own limit, and the limit itself passes: by default 2048x2048 is
  // accepted and 2049x1 is not.
  auto tooLarge = [&](long w, long h) {
    return w > limits_.maxWidth || h > limits_.maxHeight;
  };
  const std::string limitText = sizeText(limits_.maxWidth, limits_.maxHeight);

  if (bytes.size() > limits_.maxBytes) {
    return refuse("it has " + std::to_string(bytes.size()) + " bytes, more than the limit of " +
                  std::to_string(limits_.maxBytes));
  }
  std::string problem;
  // Empty input is refused here too, so SDL is never handed zero bytes.
  std::optional<ImageHeader> header = readImageHeader(bytes, problem);
  if (!header) return refuse(problem);
  if (tooLarge(header->width, header->height)) {
    return refuse("its header says " + sizeText(header->width, header->height) +
                  ", larger than the limit of " + limitText);
  }

  // The stream reads the caller's bytes in place, without a copy; they are needed only until the
  // load below returns.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return refuse(std::string("could not read from memory: ") + SDL_GetError());
  const char* type = header->format == ImageFormat::Png ? "PNG" : "JPG";
  SurfacePtr loaded(IMG_LoadTyped_RW(rw, 1, type));  // frees rw, even on failure
  if (!loaded) return refuse(std::string("it could not be decoded: ") + IMG_GetError());
  // The header was only the file's word; hold the decoded result to the same limit.
  if (tooLarge(loaded->w, loaded->h)) {
    return refuse("it decoded to " + sizeText(loaded->w, loaded->h) + ", larger than the limit of " +
                  limitText);
  }
  // RGBA32 names the byte order in memory, so R comes first on little-endian and big-endian
  // machines alike.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return refuse(std::string("it could not be converted to RGBA: ") + SDL_GetError());

  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
  if (SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) != 0) {
    return refuse(std::string("its pixels could not be reached: ") + SDL_GetError());
  }
  // Read after the lock, since a surface that needs locking has a valid pixel pointer only while
  // locked.
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  // SDL may pad its rows, so the source advances by pitch and the target by width times 4, 12
  // bytes for a width of 3.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                pixels + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
  }
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  result.image = std::move(image);
  return result;
}

}  // namespace sb
