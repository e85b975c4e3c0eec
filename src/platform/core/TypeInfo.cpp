#include "platform/core/TypeInfo.h"

#include <map>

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

}  // namespace sb
