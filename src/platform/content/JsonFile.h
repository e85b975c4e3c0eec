#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace sb {

/// Reads a whole file into `out`; false with a message naming the file when it cannot.
bool readTextFile(const std::string& path, std::string& out, std::string& error);

/// Parses JSON text; false with "<source>: malformed JSON at byte N: ..." in `error`.
bool parseJson(const std::string& source, std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace sb
