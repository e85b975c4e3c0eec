#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace save {

/// The few top-level members of a slot file that the slots panel shows (what the file is, its
/// time and picture), taken out of the text without building the scene: the other members are
/// stepped over, bracket by bracket, and never parsed.
struct SlotHeader {
  nlohmann::json format, version, slot;  // null where the text has none
  /// True once all three were found (the scan stops there).
  bool complete = false;
  /// True when the text ended inside a member: a prefix of a longer file, or a file cut short.
  bool cutShort = false;
};

/// Scans the members of the top-level object in `text`. False, with what is wrong in `error`,
/// for text that is not a JSON object or a member that is malformed; `source` names the text.
/// A header member is read with the game's bounded JSON reader.
bool scanSlotHeader(std::string_view text, std::string_view source, SlotHeader& out, std::string& error);

}  // namespace save
