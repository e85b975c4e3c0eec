#include "platform/services/WebHeaders.h"

#include <string_view>

#include "platform/services/LinkAddress.h"

namespace sb {
namespace {

bool isTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  for (char t : std::string_view("!#$%&'*+-.^_`|~")) {
    if (c == t) return true;
  }
  return false;
}

}  // namespace

std::string headerProblem(const std::string& name, const std::string& value) {
  const std::string shown = addressForLog(name);
  if (name.find_first_of("\r\n") != std::string::npos ||
      value.find_first_of("\r\n") != std::string::npos) {
    return "request header " + shown + " contains a line break";
  }
  if (name.empty()) return "a request header has an empty name";
  if (value.find('\0') != std::string::npos) return "request header " + shown + " contains a NUL";
  for (char c : name) {
    if (!isTokenChar(c)) {
      return "the name of request header " + shown + " has a character not allowed in names";
    }
  }
  return {};
}

}  // namespace sb
