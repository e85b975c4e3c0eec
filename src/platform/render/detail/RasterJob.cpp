#include <SDL2/SDL_image.h>

#include "platform/render/SpriteLibrary.h"
#include "platform/render/detail/BoundedRaster.h"
#include "platform/render/detail/RasterCache.h"
#include "platform/render/detail/RasterPool.h"

namespace sb::detail {

Raster::~Raster() {
  if (surface) SDL_FreeSurface(surface);
}

bool rasterise(Raster& job, std::string& note) {
  // SDL keeps its error text per thread, so the message is this job's own.
  SDL_Surface* surface = job.cacheFolder.empty() ? nullptr : loadCachedRaster(job.cacheFolder, job.svg, job.bucket, note);
  // The very first start has no pictures of its own yet; those made when the game was built
  // are the same pixels. They are not copied into the player's folder: they stay where they are.
  if (!surface && !job.installedFolder.empty()) {
    std::string installedNote;
    surface = loadCachedRaster(job.installedFolder, job.svg, job.bucket, installedNote, /*readOnly=*/true);
    if (!installedNote.empty()) note += (note.empty() ? "" : "; ") + installedNote;
  }
  const bool kept = surface != nullptr;
  std::string error;
  if (!surface && job.outside) {
    const RasterBounds bounds{SpriteLibrary::kOutsideDrawSeconds, SpriteLibrary::kOutsideDrawBytes};
    surface = rasteriseBounded(job.svg, job.bucket, bounds, error);
  } else if (!surface) {
    if (SDL_RWops* rw = SDL_RWFromConstMem(job.svg.data(), static_cast<int>(job.svg.size()))) {
      surface = IMG_LoadSizedSVG_RW(rw, job.bucket, job.bucket);
      SDL_RWclose(rw);
    }
    if (!surface) error = SDL_GetError();
  }
  job.error = std::move(error);
  job.surface = surface;
  return kept;
}

}  // namespace sb::detail
