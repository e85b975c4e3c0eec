#include "platform/content/JsonFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sb {

bool readTextFile(const std::string& path, std::string& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    error = path + ": read failed";
    return false;
  }
  out = buffer.str();
  return true;
}

bool parseJson(const std::string& source, std::string_view text, nlohmann::json& out, std::string& error) {
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1, column 17:
    // syntax error ..."; keep the line, column and explanation after our own byte position.
    std::string what = e.what();
    if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    const std::string prefix = "parse error at ";
    if (what.rfind(prefix, 0) == 0) what = what.substr(prefix.size());
    error = source + ": malformed JSON at byte " + std::to_string(e.byte) + ", " + what;
    return false;
  }
}

}  // namespace sb
