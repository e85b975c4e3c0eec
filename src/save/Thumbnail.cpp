#include "save/Thumbnail.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "save/Base64.h"

namespace save {

sb::Image makeThumbnail(const sb::Image& frame) {
  sb::Image out;
  // A buffer shorter than its stated size also gives an empty picture; the sums below index it
  // without further checks.
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.rgba.size() < static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4)
    return out;
  // The smaller ratio fits both sides, and 1.0 keeps small frames from being enlarged. For 640x480
  // the ratios are 0.25 and 0.1875, so the result is 120x90.
  const double scale = std::min({1.0, static_cast<double>(kThumbnailWidth) / frame.width,
                                 static_cast<double>(kThumbnailHeight) / frame.height});
  // A very flat frame would otherwise lose a side: 4000x10 scales by 0.04, and the height of 0.4
  // truncates to 0.
  out.width = std::max(1, static_cast<int>(frame.width * scale));
  out.height = std::max(1, static_cast<int>(frame.height * scale));
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    const int y0 = y * frame.height / out.height, y1 = std::max(y0 + 1, (y + 1) * frame.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      // Integer division makes neighbouring blocks meet without gaps or overlap. Going from 640 to
      // 120 columns, x = 1 covers 5 to 9 and x = 2 covers 10 to 15. The max keeps each block at
      // least one pixel wide, so `count` is not zero.
      const int x0 = x * frame.width / out.width, x1 = std::max(x0 + 1, (x + 1) * frame.width / out.width);
      unsigned long sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c)
            sum[c] += frame.rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(frame.width) +
                                  static_cast<std::size_t>(sx)) * 4 + static_cast<std::size_t>(c)];
      const unsigned long count = static_cast<unsigned long>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c)
        out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4 +
                 static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum[c] / count);
    }
  }
  return out;
}

sb::Image thumbnailOfWorld(sb::Scene& scene) {
  sb::Renderer* renderer = scene.findSystem<sb::Renderer>();
  return renderer ? makeThumbnail(renderer->captureWorld()) : sb::Image{};
}

void writeThumbnail(const sb::Image& picture, nlohmann::json& out) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(picture.rgba.size() / 4 * 3);
  for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
    rgb.insert(rgb.end(), picture.rgba.begin() + static_cast<std::ptrdiff_t>(i),
               picture.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
  out = {{"width", picture.width}, {"height", picture.height}, {"rgb", base64Encode(rgb)}};
}

bool readThumbnail(const nlohmann::json& in, sb::Image& out) {
  out = {};
  if (!in.is_object()) return false;
  const auto w = in.find("width"), h = in.find("height"), rgb = in.find("rgb");
  // The JSON parser stores whole numbers from 0 up as unsigned, so -5 and 1.5 are both refused
  // here.
  if (w == in.end() || h == in.end() || rgb == in.end() || !w->is_number_unsigned() || !h->is_number_unsigned() ||
      !rgb->is_string())
    return false;
  const auto width = w->get<std::uint64_t>(), height = h->get<std::uint64_t>();
  // Checked before the sizes are multiplied, which keeps the product below at 160 * 90 * 3 = 43200
  // or less.
  if (width > static_cast<std::uint64_t>(kThumbnailWidth) || height > static_cast<std::uint64_t>(kThumbnailHeight))
    return false;
  std::vector<std::uint8_t> bytes;
  // The byte count must match exactly, so 2x1 needs 6 bytes; the loop below can then step by 3
  // without running past the end.
  if (!base64Decode(rgb->get_ref<const std::string&>(), bytes) || bytes.size() != width * height * 3) return false;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgba.reserve(width * height * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    out.rgba.insert(out.rgba.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i),
                    bytes.begin() + static_cast<std::ptrdiff_t>(i + 3));
    out.rgba.push_back(255);
  }
  return true;
}

}  // namespace save
