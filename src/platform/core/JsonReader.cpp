#include "platform/core/JsonReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FileAccess.h"
#include "platform/core/JsonWriter.h"

namespace sb {
namespace {

// Line and column (both from 1) of a byte offset, for messages a modder can act on.
std::string lineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The deepest nesting of arrays and objects, brackets inside strings skipped. Stops at the
// first byte past `limit` and returns its offset in `at`, so the scan is cheap on any input.
bool nestingWithin(std::string_view text, int limit, std::size_t& at) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) {
        at = i;
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1, column 17:
// syntax error ..."; keep what follows the bracketed id.
std::string withoutId(const char* what) {
  std::string s = what;
  if (auto close = s.find("] "); close != std::string::npos) s = s.substr(close + 2);
  const std::string prefix = "parse error at ";
  if (s.rfind(prefix, 0) == 0) s = s.substr(prefix.size());
  return s;
}

// Walks the text again after a failed parse to say where it failed: the byte and the path of
// keys and list positions leading there ("objects[0].components[1].fields.mass"), so a modder
// finds the field at once. Nesting is already bounded, so the path is short.
class WhereItFailed : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::string path() const {
    std::string s;
    for (const Level& l : levels_) {
      if (l.array) s += "[" + std::to_string(l.index) + "]";
      else if (!l.key.empty()) s += (s.empty() ? "" : ".") + l.key;
    }
    return s;
  }
  std::size_t byte = 0;
  std::string token;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override {
    levels_.push_back({false, 0, {}, false});
    return true;
  }
  bool key(string_t& k) override {
    levels_.back().key = k;
    return true;
  }
  bool end_object() override { return end(); }
  bool start_array(std::size_t) override {
    levels_.push_back({true, 0, {}, false});
    return true;
  }
  bool end_array() override { return end(); }
  bool parse_error(std::size_t position, const std::string& last, const nlohmann::detail::exception&) override {
    byte = position;
    token = last;
    return false;
  }

 private:
  struct Level {
    bool array;
    std::size_t index;
    std::string key;
    bool counted;  // an array's index has been used by a value
  };
  bool value() {
    if (!levels_.empty() && levels_.back().array) {
      if (levels_.back().counted) ++levels_.back().index;
      levels_.back().counted = true;
    }
    return true;
  }
  bool end() {
    levels_.pop_back();
    return value();
  }
  std::vector<Level> levels_;
};

}  // namespace

bool readJson(std::string_view source, std::string_view text, nlohmann::json& out, std::string& error,
              const JsonLimits& limits) {
  const std::string src(source);
  if (text.size() > limits.maxBytes) {
    error = src + ": " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(limits.maxBytes) +
            " a JSON file may hold";
    return false;
  }
  std::size_t at = 0;
  if (!nestingWithin(text, limits.maxDepth, at)) {
    error = src + ": nested more than " + std::to_string(limits.maxDepth) + " arrays or objects deep at " +
            lineAndColumn(text, at);
    return false;
  }
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    error = src + ": malformed JSON at byte " + std::to_string(e.byte) + ", " + withoutId(e.what());
  } catch (const nlohmann::json::exception& e) {
    // Numbers too large for a double (1e400) land here, not as parse errors; find the field.
    WhereItFailed where;
    try {
      nlohmann::json::sax_parse(text.begin(), text.end(), &where);
    } catch (const nlohmann::json::exception&) {
      // Only the position is missing from the message then.
    }
    const std::string path = where.path();
    error = src + ": " + (path.empty() ? std::string() : path + ": ") + withoutId(e.what()) + " at " +
            lineAndColumn(text, where.byte > 0 ? where.byte - 1 : 0);
  }
  out = nlohmann::json();
  return false;
}

bool readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
  return readWholeFile(path, maxBytes, out, error);
}

bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error, const JsonLimits& limits) {
  std::string text;
  if (!readBoundedFile(path, limits.maxBytes, text, error)) return false;
  return readJson(path, text, out, error, limits);
}

std::string describeJson(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::array: return "an array of " + std::to_string(value.size());
    case nlohmann::json::value_t::object: return "an object of " + std::to_string(value.size()) + " keys";
    case nlohmann::json::value_t::string: {
      const auto& s = value.get_ref<const std::string&>();
      constexpr std::size_t kShown = 40;
      // A cut can split a multi-byte character; replace it rather than throw.
      const auto quoted = [](const std::string& t) {
        return jsonText(t);
      };
      if (s.size() <= kShown) return "the text " + quoted(s);
      return "the text " + quoted(s.substr(0, kShown)) + "... (" + std::to_string(s.size()) + " characters)";
    }
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::discarded: return "nothing";
    default: return value.dump();  // numbers and booleans are short
  }
}

}  // namespace sb
