#pragma once
// Finding an installed font by family name through fontconfig, as desktop programs do, so the
// game needs no fixed font path and follows the system's own font set-up.
#include <future>
#include <string>

namespace sb::detail {

struct FontMatch {
  std::string file;    // empty: no usable font at all
  std::string family;  // the family of the font found (another one when the asked one is missing)
};

/// fontconfig's pick for `family` among the system's fonts, or among those of the fontconfig
/// set-up file `configFile` when one is given (a file that cannot be read finds nothing).
/// Only scalable fonts count: labels are drawn at any size.
FontMatch findFont(const std::string& family, const std::string& configFile = {});
/// findFont(family) among the system's fonts, looked up once per program on a thread of its
/// own, which the first call starts: fontconfig's first look takes milliseconds that a first
/// frame need not wait for while the scene is still being built.
std::shared_future<FontMatch> findFontInBackground(const std::string& family);

}  // namespace sb::detail
