// The browser has no font set-up to ask: the page carries the one font the labels use, packaged
// with the content at a fixed place (the build takes it from the desktop's font package).
#include <sys/stat.h>

#include "platform/render/detail/FontLookup.h"

namespace sb::detail {

namespace {
constexpr const char* kPackagedFont = "/fonts/DejaVuSans.ttf";
constexpr const char* kPackagedFamily = "DejaVu Sans";
}  // namespace

FontMatch findFont(const std::string&, const std::string& configFile) {
  // A font set-up file names fonts of a desktop; the page has none of those.
  if (!configFile.empty()) return {};
  struct stat st {};
  if (stat(kPackagedFont, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return {kPackagedFont, kPackagedFamily};
}

std::shared_future<FontMatch> findFontInBackground(const std::string& family) {
  // Nothing to wait for: the file is already in the page's memory.
  std::promise<FontMatch> found;
  found.set_value(findFont(family));
  return found.get_future().share();
}

}  // namespace sb::detail
