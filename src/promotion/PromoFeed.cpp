#include "promotion/PromoFeed.h"

#include <array>
#include <climits>
#include <cstdint>
#include <utility>

namespace promotion {
namespace {

// The pair of texts that encloses one field.
struct Markers {
  const char* start;
  const char* end;
};

// Link and picture of each slot, in the order the feed's fields are read.
constexpr std::array<Markers, 10> kTextFields = {{
    {"POCETAK!!!", "KRAJ!!!"},     {"POCETAK2!!!", "KRAJ2!!!"}, {"POCETAK3!!!", "KRAJ3!!!"},
    {"POCETAK4!!!", "KRAJ4!!!"},   {"POCETAK5!!!", "KRAJ5!!!"}, {"POCETAK6!!!", "KRAJ6!!!"},
    {"POCETAK7!!!", "KRAJ7!!!"},   {"POCETAK8!!!", "KRAJ8!!!"}, {"POCETAK9!!!", "KRAJ9!!!"},
    {"POCETAK10!!!", "KRAJ10!!!"},
}};
// Entry i belongs to slot i, so the number of entries has to match kWeightedSlots.
constexpr std::array<Markers, 5> kWeightFields = {{
    {"START1!!!", "END1!!!"}, {"START2!!!", "END2!!!"}, {"START3!!!", "END3!!!"},
    {"START4!!!", "END4!!!"}, {"START5!!!", "END5!!!"},
}};

// Every position is that of a marker's first place in the whole text, end markers included, so
// an end marker written before its start marker stops the reading even if another follows.
std::optional<std::string_view> field(std::string_view text, const Markers& m, std::string& problem) {
  const std::size_t start = text.find(m.start);
  const std::size_t end = text.find(m.end);
  for (const auto& [at, marker] : {std::pair{start, m.start}, std::pair{end, m.end}}) {
    if (at == std::string_view::npos) {
      problem = "the marker \"" + std::string(marker) + "\" is missing";
      return std::nullopt;
    }
  }
  const std::size_t from = start + std::string_view(m.start).size();
  if (end < from) {
    problem = "the marker \"" + std::string(m.end) + "\" comes before its field starts";
    return std::nullopt;
  }
  return text.substr(from, end - from);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A decimal integer with an optional sign and white space around it; a negative weight would
// take share away from the slots before it, so it is refused like any other non-weight.
std::optional<int> weight(std::string_view value, std::string& problem) {
  std::size_t b = 0, e = value.size();
  while (b < e && isSpace(value[b])) ++b;
  while (e > b && isSpace(value[e - 1])) --e;
  // Only the ends are trimmed: " +25 " gives 25, while "2 5" is refused in the digit loop.
  std::string_view digits = value.substr(b, e - b);
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  // Catches an empty field, one of white space only, and a sign with no digits after it.
  if (digits.empty()) {
    problem = "is not a number";
    return std::nullopt;
  }
  std::int64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') {
      problem = "is not a whole number";
      return std::nullopt;
    }
    n = n * 10 + (c - '0');
    // Tested after each digit, so n is at most INT_MAX before the next multiplication and 64 bits
    // cannot overflow. 2147483647 passes and 2147483648 is refused at its last digit.
    if (n > INT_MAX) {
      problem = "is too large";
      return std::nullopt;
    }
  }
  // "-0" is accepted as 0.
  if (negative && n != 0) {
    problem = "is negative";
    return std::nullopt;
  }
  return static_cast<int>(n);
}

FeedParse parse(std::string_view text, int slots, bool weighted) {
  FeedParse out;
  out.feed.slots.resize(static_cast<std::size_t>(slots));
  if (text.size() > kMaxFeedBytes) {
    out.problem = "the text has " + std::to_string(text.size()) + " bytes, more than the limit of " +
                  std::to_string(kMaxFeedBytes);
    return out;
  }
  for (std::size_t i = 0; i < out.feed.slots.size() * 2; ++i) {
    std::optional<std::string_view> v = field(text, kTextFields[i], out.problem);
    if (!v) return out;
    PromoSlot& slot = out.feed.slots[i / 2];
    (i % 2 == 0 ? slot.link : slot.picture) = std::string(*v);
    ++out.fieldsRead;
  }
  if (!weighted) return out;
  std::int64_t sum = 0;
  for (const Markers& m : kWeightFields) {
    std::optional<std::string_view> v = field(text, m, out.problem);
    if (!v) return out;
    std::string why;
    std::optional<int> w = weight(*v, why);
    if (!w) {
      out.problem = "the weight after \"" + std::string(m.start) + "\" " + why;
      return out;
    }
    out.feed.weights.push_back(*w);
    ++out.fieldsRead;
    sum += *w;
  }
  if (sum == 0) out.problem = "the weights add up to 0, so no game could ever be drawn";
  return out;
}

}  // namespace

FeedParse parseWeightedFeed(std::string_view text) { return parse(text, kWeightedSlots, true); }
FeedParse parseFixedFeed(std::string_view text) { return parse(text, kFixedSlots, false); }

}  // namespace promotion
