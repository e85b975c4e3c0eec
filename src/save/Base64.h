#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace save {

/// Standard base64 (with '=' padding), for the thumbnail's pixels inside a save's JSON.
std::string base64Encode(const std::vector<std::uint8_t>& bytes);
/// False on any character outside the alphabet or a length that is not a multiple of 4.
bool base64Decode(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace save
