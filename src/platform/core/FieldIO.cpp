#include "platform/core/FieldIO.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/FieldOps.h"

namespace sb {
namespace reflect {

namespace {

std::string shortNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The first number in v (depth first) that fails, or false when all pass. A content value is
// at most a list of pairs, so the walk stays shallow; the reader bounds nesting anyway.
bool findBadNumber(const nlohmann::json& v, const FieldInfo& f, double& bad) {
  if (v.is_number()) {
    const double x = v.get<double>();
    const bool fits = std::fabs(x) <= std::numeric_limits<float>::max();
    if (fits && (!f.ranged || (x >= f.lo && x <= f.hi))) return false;
    bad = x;
    return true;
  }
  if (v.is_array())
    for (const auto& e : v)
      if (findBadNumber(e, f, bad)) return true;
  return false;
}

}  // namespace

bool checkRange(const FieldInfo& f, const nlohmann::json& value, std::string& error) {
  double bad = 0;
  if (!findBadNumber(value, f, bad)) return true;
  if (std::fabs(bad) > std::numeric_limits<float>::max())
    error = shortNumber(bad) + " is too large for a number of the game";
  else
    error = shortNumber(bad) + " is outside " + shortNumber(f.lo) + " to " + shortNumber(f.hi);
  return false;
}

bool load(Component& c, const FieldInfo& f, const nlohmann::json& value, const ObjectResolver& resolve,
          std::string& error) {
  if (!checkRange(f, value, error)) return false;
  std::unique_ptr<ParsedField> parsed = f.ops->parse(value, resolve, error);
  if (!parsed) return false;
  parsed->assignTo(c);
  return true;
}

void copyFields(Component& dst, const Component& src, const Remap& remap) {
  assert(&dst.type() == &src.type());
  for (const FieldInfo& f : src.type().fields) f.ops->copy(dst, src, remap);
}

nlohmann::json dump(const Component& c) {
  nlohmann::json out = nlohmann::json::object();
  for (const FieldInfo& f : c.type().fields) f.ops->dump(c, out[f.name]);
  return out;
}

}  // namespace reflect
}  // namespace sb
