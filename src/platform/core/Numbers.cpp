#include "platform/core/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace sb {

bool parseFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
#if defined(__cpp_lib_to_chars)
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
#else
  // strtof reads more forms than from_chars (a '+', leading spaces, hex, "inf"): the characters
  // are checked first, so both builds take the same texts.
  if (text.find_first_not_of("0123456789.-eE") != std::string_view::npos || text[0] == 'e' || text[0] == 'E')
    return false;
  const std::string copy(text);
  char* end = nullptr;
  out = std::strtof(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(out);
#endif
}

}  // namespace sb
