#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/AssetNames.h"

namespace sb {

/// What one item pack may hold. A pack is somebody else's data on the player's disk: every
/// bound holds before anything of it is parsed, built or rasterised.
struct PackLimits {
  /// The pack.json "format" this game reads.
  static constexpr int kFormat = 1;
  std::size_t maxEntries = 200;          // files and folders below the pack folder
  std::size_t maxJsonBytes = 256u << 10;  // the largest shipped template is a few kilobytes
  int maxJsonDepth = 32;
  std::size_t maxSvgBytes = 256u << 10;
  std::size_t maxTotalBytes = 4u << 20;  // every template and sprite together: what the game holds of it
  double maxSvgSide = 2048;  // a sprite's own width, height and viewBox sides (the largest raster too)
  std::size_t maxTitle = 20;  // letters of the shown name: what a slot's caption holds
  std::size_t maxName = 48;   // letters of a file, template or sprite name
  /// Component types a pack may not use although the game has them (the game's own content may).
  std::set<std::string, std::less<>> refusedTypes;
};

/// One item pack that passed its file checks: a folder `<id>/` holding `pack.json`
/// ({"name": "Shown name", "format": 1}), `templates/*.json` in the game's content format and
/// `sprites/*.svg`. The game knows its templates and sprites as "<id>:<name>", so a pack can
/// neither replace nor shadow the game's own nor another pack's; names inside its files are
/// looked up in the pack first, then among the game's own.
struct ContentPack {
  std::string id;      // the folder's name
  std::string title;   // the shown name
  std::string folder;  // the folder's real path
  std::vector<std::string> templateFiles;       // real paths, in name order
  std::map<std::string, std::string> sprites;   // own sprite name -> checked SVG text
  std::map<std::string, std::string> spriteFiles;  // own sprite name -> real path (for messages)
  AssetNames names;  // its own sprite names, for the loader (no sounds of its own)

  /// The name the game knows one of the pack's templates or sprites by.
  std::string qualified(std::string_view name) const { return id + kSeparator + std::string(name); }
  /// Between the pack's id and a name. Not "/": that separates the parts of an object path.
  static constexpr char kSeparator = ':';
};

/// Reads pack folders: layout, pack.json, sizes and names. What this cannot see (component
/// types, fields, references) the content loader checks when the pack's templates are built.
class PackFolder {
 public:
  /// Reads the pack in `folder`; false, with every problem in `errors` as "<file>: <what>"
  /// (nothing logged), when anything is wrong: a pack is taken whole or not at all.
  static bool read(const std::string& folder, ContentPack& out, std::vector<std::string>& errors,
                   const PackLimits& limits = {});
  /// Each sub-folder of `packsDir` in name order (a missing folder has none); files beside
  /// them and hidden folders are not packs and are passed over.
  static std::vector<std::string> list(const std::string& packsDir);
  /// A name, not a path: letters, digits, " ", "_", "-" and "." (not first), at most `max`.
  static bool isPlainName(std::string_view name, std::size_t max);
};

}  // namespace sb
