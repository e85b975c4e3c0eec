#include "platform/core/TypeInfo.h"

#include <map>
#include <nlohmann/json.hpp>

namespace sb {

namespace {
struct Types {
  std::map<std::string, const TypeInfo*, std::less<>> byName;
  std::vector<const TypeInfo*> inOrder;
};
Types& types() {
  static Types t;
  return t;
}
}  // namespace

void TypeRegistry::addType(const TypeInfo& t) {
  Types& all = types();
  auto [it, added] = all.byName.try_emplace(t.name, &t);
  if (added) {
    all.inOrder.push_back(&t);
    return;
  }
  // The same name again (tests re-register their classes): the latest class stands, in place.
  for (const TypeInfo*& at : all.inOrder)
    if (at == it->second) at = &t;
  it->second = &t;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  const auto& byName = types().byName;
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

const std::vector<const TypeInfo*>& TypeRegistry::all() { return types().inOrder; }

namespace detail {

bool readEnumIndex(const nlohmann::json& value, const std::vector<std::string>& names, std::size_t& index,
                   std::string& error) {
  if (!value.is_string()) {
    error = "expected one of the names of this setting";
    return false;
  }
  const auto& text = value.get_ref<const std::string&>();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) {
      index = i;
      return true;
    }
  error = "\"" + text + "\" is not one of:";
  for (const auto& n : names) error += " " + n;
  return false;
}

void writeEnumIndex(long long index, const std::vector<std::string>& names, nlohmann::json& out) {
  // A value without a name (set by code, not content) still shows, as its number.
  if (index >= 0 && static_cast<std::size_t>(index) < names.size()) out = names[static_cast<std::size_t>(index)];
  else out = index;
}

}  // namespace detail

namespace reflect {

bool load(Component& c, const FieldInfo& f, const nlohmann::json& value, const ObjectResolver& resolve,
          std::string& error) {
  return f.ops->load(c, value, resolve, error);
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
