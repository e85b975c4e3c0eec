#pragma once
#include <nlohmann/json_fwd.hpp>

#include "platform/services/Image.h"

namespace sb {
class Scene;
}

namespace save {

/// A save's picture is small: the panel shows it at this size or less.
inline constexpr int kThumbnailWidth = 160;
inline constexpr int kThumbnailHeight = 90;

/// The frame shrunk (each pixel the average of the block it covers) to fit within
/// kThumbnailWidth x kThumbnailHeight, keeping its shape; an empty frame gives an empty picture.
sb::Image makeThumbnail(const sb::Image& frame);
/// The scene's world as a thumbnail, without the controls over it (drawn afresh by the scene's
/// renderer); empty when the scene draws into no window.
sb::Image thumbnailOfWorld(sb::Scene& scene);

/// A thumbnail in a save: {"width", "height", "rgb": base64 of the pixels, 3 bytes each}.
void writeThumbnail(const sb::Image& picture, nlohmann::json& out);
/// Reads one back (alpha 255); false, leaving `out` empty, when it is malformed or too large.
bool readThumbnail(const nlohmann::json& in, sb::Image& out);

}  // namespace save
