/*
 * Forwards text file reading and JSON parsing to the core readers, with file size capped at the
 * default JsonLimits byte count.
 */
#include "platform/content/JsonFile.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonReader.h"

namespace sb {

bool readTextFile(const std::string& path, std::string& out, std::string& error) {
  return readBoundedFile(path, JsonLimits{}.maxBytes, out, error);
}

bool parseJson(const std::string& source, std::string_view text, nlohmann::json& out, std::string& error) {
  return readJson(source, text, out, error);
}

}  // namespace sb
