#pragma once
#include <string>

namespace sb {

/// Why a request header must not be sent ("" when it may): a line break would start a header
/// (or a whole request) of its own, a NUL would cut it short, and a name holds token
/// characters only. Both web clients, curl's and the browser's, refuse the same headers.
std::string headerProblem(const std::string& name, const std::string& value);

}  // namespace sb
