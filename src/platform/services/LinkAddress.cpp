#include "platform/services/LinkAddress.h"

#include <cstdio>

namespace sb {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool validPort(std::string_view port) {
  if (port.size() > 5) return false;
  unsigned value = 0;
  for (char c : port) {
    if (!isDigit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value <= 65535;  // an empty port ("host:") means the scheme's default
}

}  // namespace

std::optional<LinkAddress> parseLinkAddress(std::string_view url, std::string& problem) {
  if (url.empty()) {
    problem = "the address is empty";
    return std::nullopt;
  }
  // Addresses are ASCII by definition (other text is percent-encoded); a space or a control
  // byte here is either a mistake or an attempt to smuggle a second argument or line.
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u == ' ') {
      problem = "the address contains a space";
      return std::nullopt;
    }
    if (u < 0x20 || u == 0x7f) {
      problem = "the address contains a control character";
      return std::nullopt;
    }
    if (u >= 0x80) {
      problem = "the address contains a byte outside ASCII";
      return std::nullopt;
    }
  }
  LinkAddress out;
  out.scheme = linkScheme(url);
  if (out.scheme.empty()) {
    problem = "the address has no scheme";
    return std::nullopt;
  }
  std::string_view rest = url.substr(out.scheme.size() + 1);
  if (rest.substr(0, 2) != "//") {
    problem = "the address has no host";
    return std::nullopt;
  }
  std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority = authority.substr(at + 1);
  }
  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority[0] == '[') {
    std::size_t close = authority.find(']');
    if (close == std::string_view::npos) {
      problem = "the address has an unclosed '[' in its host";
      return std::nullopt;
    }
    host = authority.substr(1, close - 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after[0] != ':') {
      problem = "the address has text after its host";
      return std::nullopt;
    }
    if (!after.empty()) port = after.substr(1);
  } else if (std::size_t c = authority.rfind(':'); c != std::string_view::npos) {
    host = authority.substr(0, c);
    port = authority.substr(c + 1);
  }
  if (host.empty()) {
    problem = "the address has no host";
    return std::nullopt;
  }
  if (!validPort(port)) {
    problem = "the address has an invalid port";
    return std::nullopt;
  }
  out.host = std::string(host);
  return out;
}

std::string linkScheme(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) return {};
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return {};
    scheme += lower(c);
  }
  return scheme;
}

std::string webAddressProblem(std::string_view url) {
  // The scheme is judged first: "file:///x" is refused for being a file, not for lacking a host.
  std::string scheme = linkScheme(url);
  if (!scheme.empty() && scheme != "http" && scheme != "https") {
    return "only http and https addresses are allowed, not '" + scheme + ":'";
  }
  std::string problem;
  parseLinkAddress(url, problem);
  return problem;
}

std::string addressForLog(std::string_view text) {
  // A password written into an address ("https://user:secret@host/") stays out of the log.
  std::string shown(text);
  if (std::size_t scheme = shown.find("://"); scheme != std::string::npos) {
    std::size_t start = scheme + 3;
    std::size_t end = shown.find_first_of("/?#", start);
    std::size_t at = shown.rfind('@', end == std::string::npos ? std::string::npos : end - 1);
    if (at != std::string::npos && at >= start) shown.replace(start, at - start, "***");
  }
  std::string out = "'";
  for (char c : shown) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace sb
