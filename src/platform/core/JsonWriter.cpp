#include "platform/core/JsonWriter.h"

#include <nlohmann/json.hpp>

namespace sb {

std::string jsonText(const nlohmann::json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sb
