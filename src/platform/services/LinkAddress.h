#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sb {

/// The parts of an address that decide whether the game may use it.
struct LinkAddress {
  std::string scheme;  ///< lower-case, without the ':'
  std::string host;    ///< as written, without user info or port
};

/// Splits `url` into scheme and host when it is a printable-ASCII "scheme://host..." address
/// with a host; otherwise returns std::nullopt and says what is wrong in `problem`.
std::optional<LinkAddress> parseLinkAddress(std::string_view url, std::string& problem);
/// The lower-case scheme of `url` ("https" for "HTTPS://x"), or empty when it has none.
std::string linkScheme(std::string_view url);
/// Why `url` is not a plain http(s) address with a host, or an empty string when it is one.
std::string webAddressProblem(std::string_view url);
/// `text` in quotes for a log line: user info hidden, control and non-ASCII bytes as \xNN.
std::string addressForLog(std::string_view text);

}  // namespace sb
