// Item packs as anyone may drop them into the data folder: the input becomes a pack folder in a
// temporary folder, which the start-up check reads, builds, draws and spawns before it takes or
// skips the pack. The input is files separated by NUL bytes, each its path below the pack
// folder on the first line ("pack.json", "templates/anvil.json") and its bytes after it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzSetup.h"
#include "app/ContentCheck.h"
#include "platform/content/ContentCatalog.h"
#include "platform/core/FileAccess.h"

namespace {

namespace fs = std::filesystem;

// The folder the packs are made in, removed when the fuzzer ends.
struct Scratch {
  fs::path root;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "stickbox-fuzz-pack-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    root = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// A path below the pack folder made of plain names only, so no input writes outside it.
fs::path plainPath(std::string_view line) {
  fs::path out;
  int depth = 0;
  std::size_t start = 0;
  while (start <= line.size() && depth < 3) {
    const std::size_t end = std::min(line.find('/', start), line.size());
    std::string part;
    for (char c : line.substr(start, end - start))
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.')
        part += c;
    if (part.size() > 40) part.resize(40);
    if (!part.empty() && part != "." && part != "..") {
      out /= part;
      ++depth;
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Scratch scratch;
  static const sb::ContentCatalog game = [] {
    fuzzing::prepareGame();
    sb::ContentCatalog c;
    c.open(STICKBOX_CONTENT_DIR);
    return c;
  }();
  const fs::path packs = scratch.root / "packs";
  const fs::path pack = packs / "fuzzed";
  std::error_code ec;
  fs::remove_all(pack, ec);
  fs::create_directories(pack, ec);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  int files = 0;
  for (std::size_t at = 0; at < input.size() && files < 16;) {
    const std::size_t end = std::min(input.find('\0', at), input.size());
    const std::string_view file = input.substr(at, end - at);
    at = end + 1;
    const std::size_t line = std::min(file.find('\n'), file.size());
    const fs::path rel = plainPath(file.substr(0, line));
    if (rel.empty()) continue;
    const fs::path where = pack / rel;
    fs::create_directories(where.parent_path(), ec);
    std::string error;
    sb::writeWholeFile(where.string(), file.substr(std::min(line + 1, file.size())), error);
    ++files;
  }
  sb::ContentCatalog catalog = game;
  app::ContentCheck::addPacks(catalog, {packs.string()});
  return 0;
}
