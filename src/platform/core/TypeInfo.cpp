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

namespace reflect {

bool load(Component& c, const FieldInfo& f, const nlohmann::json& value, const ObjectResolver& resolve,
          std::string& error) {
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
