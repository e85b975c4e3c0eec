#pragma once
#include <nlohmann/json_fwd.hpp>

#include "platform/services/Image.h"

namespace save {

/// A save's picture is small: the panel shows it at this size or less.
inline constexpr int kThumbnailWidth = 160;
inline constexpr int kThumbnailHeight = 90;

/// The frame shrunk (each pixel the average of the block it covers) to fit within
/// kThumbnailWidth x kThumbnailHeight, keeping its shape; an empty frame gives an empty picture.
sb::Image makeThumbnail(const sb::Image& frame);
/// The window's last drawn frame as a thumbnail; empty when there is no window or no frame yet.
sb::Image thumbnailOfLastFrame();

/// A thumbnail in a save: {"width", "height", "rgb": base64 of the pixels, 3 bytes each}.
void writeThumbnail(const sb::Image& picture, nlohmann::json& out);
/// Reads one back (alpha 255); false, leaving `out` empty, when it is malformed or too large.
bool readThumbnail(const nlohmann::json& in, sb::Image& out);

}  // namespace save
