#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace sb {

/// Bounds on what a JSON file may hold before it is parsed at all: a hand-edited or damaged
/// file must never exhaust the stack (in the parse, a copy, a dump or a destructor) or memory.
struct JsonLimits {
  std::size_t maxBytes = 16u << 20;  // the largest shipped content file is a few kilobytes
  int maxDepth = 64;                 // arrays and objects inside each other
};

/// The one way the game reads JSON text (settings, scenes, templates, sound recipes, layers).
/// Never throws: any parse failure, a number out of range, text over the size or nesting bound
/// ends in false with "<source>: ..." in `error`, naming the line and column where it can.
bool readJson(std::string_view source, std::string_view text, nlohmann::json& out, std::string& error,
              const JsonLimits& limits = {});

/// Reads a whole file and parses it as readJson does; the error names the file. A folder, an
/// unreadable file or one over the size bound is refused before any of it is read.
bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error, const JsonLimits& limits = {});

/// Reads a whole text file of at most `maxBytes` (opened as `openFileForReading` does); false
/// with "<path>: ..." when it is missing, not a plain file (a folder, a FIFO), unreadable or
/// too large.
bool readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);

/// A short description of a value for a message: its type, and for a scalar its value (a long
/// string cut short). Never dumps a whole array or object, so it is safe on any document.
std::string describeJson(const nlohmann::json& value);

}  // namespace sb
