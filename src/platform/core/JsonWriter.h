#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sb {

/// The one way the game writes JSON text (state dumps, the event log, saves, settings). Text
/// fields hold whatever content and downloads gave them, which need not be UTF-8: such bytes are
/// written as U+FFFD instead of ending the program. `indent` as nlohmann's dump (-1: one line).
std::string jsonText(const nlohmann::json& value, int indent = -1);

}  // namespace sb
