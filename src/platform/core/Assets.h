#pragma once
#include <string>

namespace sb {

/// A picture by asset name (content sprites) or by a runtime name the renderer gave a decoded
/// download. The renderer resolves the name; an empty name draws nothing.
struct Sprite {
  std::string name;
  bool operator==(const Sprite&) const = default;
  explicit operator bool() const { return !name.empty(); }
};

/// A sound clip by asset name; the audio module resolves it. An empty name plays nothing.
struct AudioClip {
  std::string name;
  bool operator==(const AudioClip&) const = default;
  explicit operator bool() const { return !name.empty(); }
};

}  // namespace sb
