#pragma once
#include <string_view>

namespace sb {

/// Reads `text` whole as a plain decimal number ("12", "-0.5", "1e3"; not "+1", " 2", "0x10",
/// "nan" or "inf") into `out`; false, with `out` unspecified, for anything else or a value that
/// does not fit a float. The same on every build, the web's included, whose C++ library has no
/// floating-point from_chars.
bool parseFloat(std::string_view text, float& out);

}  // namespace sb
