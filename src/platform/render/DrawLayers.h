#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sb {

/// The ordered draw layers, back to front, as content/layers.json lists them. A sprite or line
/// on a layer name that is not listed draws on "Default" (one warning per name).
class DrawLayers {
 public:
  /// Just "Background", "Default" and "ui", for when no file is given.
  DrawLayers();
  /// Layers in this order; "Default" is added at the end when missing.
  explicit DrawLayers(std::vector<std::string> names);
  /// Reads a JSON array of names; a missing or bad file gives the built-in layers and a message.
  static DrawLayers load(const std::string& path);

  /// Index of a layer, back to front; an unknown name gives Default's index (warned once).
  int index(std::string_view name) const;
  /// Whether the name is listed.
  bool has(std::string_view name) const { return index_.find(name) != index_.end(); }
  /// The layer names back to front.
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  // Looked up with string_views for every sprite every frame, so without making strings.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> index_;
  int default_ = 0;
  mutable std::unordered_set<std::string, Hash, std::equal_to<>> warned_;
};

}  // namespace sb
