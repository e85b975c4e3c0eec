#include "platform/core/FieldCodec.h"

#include "platform/core/FieldOps.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"

namespace sb {

using json = nlohmann::json;

namespace {

// Accepts whole numbers as well as fractions, but not booleans or numeric strings; on false, out
// is untouched.
bool number(const json& v, float& out) {
  if (!v.is_number()) return false;
  out = v.get<float>();
  return true;
}

// Walks up the parents, putting each name in front: "c" under "b" under root "a" gives "a/b/c".
// Siblings that share a name give the same path.
std::string pathOf(const Object& o) {
  std::string p = o.name();
  for (const Object* at = o.parent(); at; at = at->parent()) p = at->name() + "/" + p;
  return p;
}

}  // namespace

// ---- plain values ---------------------------------------------------------------------------

bool FieldCodec<bool>::read(const json& v, bool& out, const reflect::ObjectResolver&, std::string&) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}
void FieldCodec<bool>::write(const bool& value, json& out) { out = value; }

bool FieldCodec<int>::read(const json& v, int& out, const reflect::ObjectResolver&, std::string& error) {
  // Judged by how the number was parsed, so 3 passes while 3.0, a floating-point value to
  // nlohmann, is refused.
  if (!v.is_number_integer()) return false;
  // Read wide first: a whole number past an int would otherwise wrap round to another value.
  const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                           : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                 v.get<std::int64_t>() <= std::numeric_limits<int>::max();
  // An unsigned value needs no lower test, as it cannot be negative. 2147483647 passes, while
  // 3000000000 ends here with the range message.
  if (!fits) {
    error = "a whole number from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
            std::to_string(std::numeric_limits<int>::max()) + " was expected";
    return false;
  }
  out = v.get<int>();
  return true;
}
void FieldCodec<int>::write(const int& value, json& out) { out = value; }

bool FieldCodec<float>::read(const json& v, float& out, const reflect::ObjectResolver&, std::string&) {
  return number(v, out);
}
void FieldCodec<float>::write(const float& value, json& out) { out = value; }

bool FieldCodec<std::string>::read(const json& v, std::string& out, const reflect::ObjectResolver&, std::string&) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}
void FieldCodec<std::string>::write(const std::string& value, json& out) { out = value; }

bool FieldCodec<Vec2>::read(const json& v, Vec2& out, const reflect::ObjectResolver&, std::string&) {
  // Elements are read in order, so [1, "x"] fails with out.x already set to 1; after false, out
  // may be half written.
  return v.is_array() && v.size() == 2 && number(v[0], out.x) && number(v[1], out.y);
}
// The braces make a JSON array here; nlohmann builds an object only when every element is a pair
// that starts with a string.
void FieldCodec<Vec2>::write(const Vec2& value, json& out) { out = {value.x, value.y}; }

bool FieldCodec<Vec3>::read(const json& v, Vec3& out, const reflect::ObjectResolver&, std::string&) {
  if (!v.is_array() || (v.size() != 2 && v.size() != 3)) return false;
  // Set first so that the short form has a defined depth: [3, 4] reads as (3, 4, 0) whatever z
  // held before.
  out.z = 0;
  return number(v[0], out.x) && number(v[1], out.y) && (v.size() == 2 || number(v[2], out.z));
}
void FieldCodec<Vec3>::write(const Vec3& value, json& out) { out = {value.x, value.y, value.z}; }

bool FieldCodec<Color>::read(const json& v, Color& out, const reflect::ObjectResolver&, std::string&) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
  // Three numbers mean an opaque colour: [1, 0, 0] reads as red with alpha 1.
  out.a = 1;
  return number(v[0], out.r) && number(v[1], out.g) && number(v[2], out.b) && (v.size() == 3 || number(v[3], out.a));
}
void FieldCodec<Color>::write(const Color& value, json& out) { out = {value.r, value.g, value.b, value.a}; }

bool FieldCodec<Sprite>::read(const json& v, Sprite& out, const reflect::ObjectResolver&, std::string&) {
  if (!v.is_string()) return false;
  out.name = v.get<std::string>();
  return true;
}
void FieldCodec<Sprite>::write(const Sprite& value, json& out) { out = value.name; }

bool FieldCodec<AudioClip>::read(const json& v, AudioClip& out, const reflect::ObjectResolver&, std::string&) {
  if (!v.is_string()) return false;
  out.name = v.get<std::string>();
  return true;
}
void FieldCodec<AudioClip>::write(const AudioClip& value, json& out) { out = value.name; }

// ---- references -----------------------------------------------------------------------------

bool FieldCodec<Ref<Object>>::read(const json& v, Ref<Object>& out, const reflect::ObjectResolver& resolve,
                                   std::string& error) {
  Object* o = nullptr;
  if (!detail::readObjectRef(v, resolve, o, error)) return false;
  out = Ref<Object>(o);
  return true;
}

void FieldCodec<Ref<Object>>::copy(Ref<Object>& to, const Ref<Object>& from, const reflect::Remap& remap) {
  Object* o = from.get();
  // An empty reference is copied as empty without calling remap, which therefore gets no null from
  // here.
  to = Ref<Object>(o ? remap(o) : nullptr);
}

void FieldCodec<Ref<Object>>::write(const Ref<Object>& value, json& out) { detail::writeObjectRef(value.get(), out); }

namespace detail {

// Null means none; a string goes through the resolver.
bool readObjectRef(const json& v, const reflect::ObjectResolver& resolve, Object*& out, std::string& error) {
  if (v.is_null()) {
    out = nullptr;
    return true;
  }
  if (!v.is_string()) {
    error = "a reference must be a string or null";
    return false;
  }
  // Tested after null, so a field that refers to nothing can be read even without a resolver.
  if (!resolve) {
    error = "references cannot be resolved here";
    return false;
  }
  out = resolve(v.get<std::string>(), error);
  // Only a JSON null may mean none: a resolver that returns null makes the read fail, with
  // whatever message it left in error.
  return out != nullptr;
}

bool readComponentRef(const json& v, const reflect::ObjectResolver& resolve, bool (*accepts)(const Component&),
                      Component*& out, std::string& error) {
  Object* o = nullptr;
  if (!readObjectRef(v, resolve, o, error)) return false;
  out = nullptr;
  if (!o) return true;
  for (const auto& c : o->components())
    if (accepts(*c)) {
      out = c.get();
      return true;
    }
  // Named first: GCC 12 at -O3 takes the quote put in front of a temporary string for an
  // overlapping copy (-Wrestrict).
  const std::string& name = v.get_ref<const std::string&>();
  error = "\"" + name + "\" has no component of the type this field needs";
  return false;
}

void writeObjectRef(const Object* o, json& out) { out = o ? json(pathOf(*o)) : json(nullptr); }

// Writes the owner's path, the form readComponentRef() takes; which of the owner's components was
// meant is not recorded.
void writeComponentRef(const Component* c, json& out) { writeObjectRef(c ? &c->object() : nullptr, out); }

// Finds the matching component by position: the third component of the source object gives the
// third of the remapped one. Both objects must therefore hold their components in the same order.
Component* counterpartOf(Component& c, const reflect::Remap& remap) {
  Object* to = remap(&c.object());
  // When remap gives back the same object, the reference keeps its component and no search is
  // needed.
  if (to == &c.object()) return &c;
  const auto& from = c.object().components();
  // A target with fewer components gives nullptr instead of an index past its end.
  for (std::size_t i = 0; i < from.size(); ++i)
    if (from[i].get() == &c) return i < to->components().size() ? to->components()[i].get() : nullptr;
  return nullptr;
}

// ---- enums --------------------------------------------------------------------------------

bool readEnumIndex(const nlohmann::json& value, const std::vector<std::string>& names, std::size_t& index,
                   std::string& error) {
  if (!value.is_string()) {
    error = "expected one of the names of this setting";
    return false;
  }
  const auto& text = value.get_ref<const std::string&>();
  // The match is exact, including case, and the first of any duplicate names wins.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) {
      index = i;
      return true;
    }
  // With names "Off" and "On", the text "on" gives: "on" is not one of: Off On.
  error = "\"" + text + "\" is not one of:";
  for (const auto& n : names) error += " " + n;
  return false;
}

// With names "Off" and "On", 1 writes "On" and 5 writes the number 5. The sign is tested before
// the cast, which would turn a negative index into a huge one.
void writeEnumIndex(long long index, const std::vector<std::string>& names, nlohmann::json& out) {
  // A value without a name (set by code, not content) still shows, as its number.
  if (index >= 0 && static_cast<std::size_t>(index) < names.size()) out = names[static_cast<std::size_t>(index)];
  else out = index;
}

// ---- lists ----------------------------------------------------------------------------------

bool readList(const json& v, std::string& error,
              FunctionRef<bool(const json& element, std::string& error)> readElement) {
  if (!v.is_array()) {
    error = "expected a list";
    return false;
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    std::string elementError;
    if (!readElement(v[i], elementError)) {
      error = "element " + std::to_string(i) +
              (elementError.empty() ? " has the wrong type" : ": " + elementError);
      return false;
    }
  }
  return true;
}

void writeList(json& out, std::size_t count, FunctionRef<void(std::size_t i, json& element)> writeElement) {
  out = json::array();
  for (std::size_t i = 0; i < count; ++i) {
    json e;
    writeElement(i, e);
    out.push_back(std::move(e));
  }
}

}  // namespace detail
}  // namespace sb
