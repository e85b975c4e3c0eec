#include "platform/render/detail/FontLookup.h"

#include <map>
#include <mutex>

#include <fontconfig/fontconfig.h>

namespace sb::detail {

namespace {

std::string stringOf(FcPattern* p, const char* key) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(p, key, 0, &value) != FcResultMatch || value == nullptr) return {};
  return reinterpret_cast<const char*>(value);
}

FontMatch match(FcConfig* config, const std::string& family) {
  FontMatch found;
  FcPattern* want = FcPatternCreate();
  if (want == nullptr) return found;
  FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddBool(want, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* got = FcFontMatch(config, want, &result);
  if (got != nullptr) {
    FcBool scalable = FcFalse;
    // A bitmap-only font would show labels at one size only; better none and a clear message.
    if (FcPatternGetBool(got, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable) {
      found.file = stringOf(got, FC_FILE);
      found.family = stringOf(got, FC_FAMILY);
    }
    FcPatternDestroy(got);
  }
  FcPatternDestroy(want);
  return found;
}

}  // namespace

FontMatch findFont(const std::string& family, const std::string& configFile) {
  // A set-up of our own, let go once the font is found: fontconfig's process-wide one would stay
  // for the whole run for the sake of one lookup.
  FcConfig* config = nullptr;
  if (configFile.empty()) {
    config = FcInitLoadConfigAndFonts();
  } else if ((config = FcConfigCreate()) != nullptr) {
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(configFile.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
      FcConfigDestroy(config);
      config = nullptr;
    }
  }
  if (config == nullptr) return {};
  FontMatch found = match(config, family);
  FcConfigDestroy(config);
  return found;
}

std::shared_future<FontMatch> findFontInBackground(const std::string& family) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_future<FontMatch>> lookups;
  std::lock_guard lock(mutex);
  auto it = lookups.find(family);
  if (it == lookups.end())
    it = lookups.emplace(family, std::async(std::launch::async, [family] { return findFont(family); }).share()).first;
  return it->second;
}

}  // namespace sb::detail
