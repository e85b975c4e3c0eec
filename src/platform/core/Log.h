#pragma once
#include <cstdint>
#include <string_view>

namespace sb {

enum class LogLevel { Info, Warning, Error };

/// Writes one line to the program's log (stderr unless a sink is installed).
void log(LogLevel level, std::string_view message);
/// Shorthand for a warning: bad data that was replaced by a safe fallback.
inline void logWarning(std::string_view message) { log(LogLevel::Warning, message); }
/// Shorthand for an error: something the player or maintainer must fix.
inline void logError(std::string_view message) { log(LogLevel::Error, message); }
/// An error in the content folder (templates, scenes, sprites, sounds, layers): logged as an
/// error and counted, so a headless run and the content check can fail on it.
void logContentError(std::string_view message);
/// How many content errors have been logged since the program started.
std::uint64_t contentErrorCount();
/// Shorthand for an informational line (start-up figures, runner progress).
inline void logInfo(std::string_view message) { log(LogLevel::Info, message); }

}  // namespace sb
