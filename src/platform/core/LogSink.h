#pragma once
#include <functional>
#include <string_view>

#include "platform/core/Log.h"

// Apart from Log.h, so the many files that only write a line do not parse <functional>.

namespace sb {

using LogSink = std::function<void(LogLevel, std::string_view)>;
/// Replaces where log lines go (tests capture them); an empty sink restores stderr.
void setLogSink(LogSink sink);

}  // namespace sb
