#include "platform/core/TypeInfo.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Object.h"

namespace sb {

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& types() {
  static std::map<std::string, const TypeInfo*, std::less<>> t;
  return t;
}
}  // namespace

void TypeRegistry::addType(const TypeInfo& t) { types()[t.name] = &t; }

const TypeInfo* TypeRegistry::find(std::string_view name) {
  auto it = types().find(name);
  return it == types().end() ? nullptr : it->second;
}

namespace reflect {
namespace {

using json = nlohmann::json;

bool number(const json& v, float& out) {
  if (!v.is_number()) return false;
  out = v.get<float>();
  return true;
}

bool readVec2(const json& v, Vec2& out) {
  if (!v.is_array() || v.size() != 2) return false;
  return number(v[0], out.x) && number(v[1], out.y);
}

bool readVec3(const json& v, Vec3& out) {
  if (!v.is_array() || (v.size() != 2 && v.size() != 3)) return false;
  out.z = 0;
  return number(v[0], out.x) && number(v[1], out.y) && (v.size() == 2 || number(v[2], out.z));
}

bool readColor(const json& v, Color& out) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
  out.a = 1;
  return number(v[0], out.r) && number(v[1], out.g) && number(v[2], out.b) && (v.size() == 3 || number(v[3], out.a));
}

// Reads a reference: null means none, a string goes through the resolver.
bool readObject(const json& v, const ObjectResolver& resolve, Object*& out, std::string& error) {
  if (v.is_null()) {
    out = nullptr;
    return true;
  }
  if (!v.is_string()) {
    error = "a reference must be a string or null";
    return false;
  }
  out = resolve(v.get<std::string>(), error);
  return out != nullptr;
}

// A component reference names an object; the field takes that object's first component of the
// field's class.
bool readComponent(const json& v, const FieldInfo& f, const ObjectResolver& resolve, Handle& out, std::string& error) {
  Object* o = nullptr;
  if (!readObject(v, resolve, o, error)) return false;
  if (!o) {
    out = {};
    return true;
  }
  for (const auto& c : o->components())
    if (f.accepts(c.get())) {
      out = c->handle();
      return true;
    }
  error = "\"" + v.get<std::string>() + "\" has no component of the type this field needs";
  return false;
}

template <class T, class Read>
bool readList(const json& v, std::vector<T>& out, Read read, std::string& error) {
  if (!v.is_array()) {
    error = "expected a list";
    return false;
  }
  std::vector<T> items;
  for (std::size_t i = 0; i < v.size(); ++i) {
    T item{};
    if (!read(v[i], item)) {
      if (error.empty()) error = "element " + std::to_string(i) + " has the wrong type";
      else error = "element " + std::to_string(i) + ": " + error;
      return false;
    }
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

std::string pathOf(const Object* o) {
  std::string p = o->name();
  for (const Object* at = o->parent(); at; at = at->parent()) p = at->name() + "/" + p;
  return p;
}

json refJson(Handle h, HandleKind kind) {
  void* p = Registry::resolve(h, kind);
  if (!p) return nullptr;
  const Object* o = kind == HandleKind::Object ? static_cast<Object*>(p) : &static_cast<Component*>(p)->object();
  return pathOf(o);
}

Handle remapComponent(Handle h, const std::function<Object*(Object*)>& remap) {
  auto* c = static_cast<Component*>(Registry::resolve(h, HandleKind::Component));
  if (!c) return {};
  Object* to = remap(&c->object());
  if (to == &c->object()) return h;
  // The counterpart is the component at the same place on the copied object.
  const auto& from = c->object().components();
  for (std::size_t i = 0; i < from.size(); ++i)
    if (from[i].get() == c && i < to->components().size()) return to->components()[i]->handle();
  return {};
}

}  // namespace

bool load(Component& c, const FieldInfo& f, const json& v, const ObjectResolver& resolve, std::string& error) {
  void* at = f.address(c);
  auto fail = [&](const char* what) {
    if (error.empty()) error = std::string("expected ") + what;
    return false;
  };
  switch (f.kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) return fail("true or false");
      *static_cast<bool*>(at) = v.get<bool>();
      return true;
    case FieldKind::Int:
      if (!v.is_number_integer()) return fail("a whole number");
      *static_cast<int*>(at) = v.get<int>();
      return true;
    case FieldKind::Float:
      if (!number(v, *static_cast<float*>(at))) return fail("a number");
      return true;
    case FieldKind::String:
      if (!v.is_string()) return fail("a string");
      *static_cast<std::string*>(at) = v.get<std::string>();
      return true;
    case FieldKind::Vec2:
      return readVec2(v, *static_cast<Vec2*>(at)) || fail("[x, y]");
    case FieldKind::Vec3:
      return readVec3(v, *static_cast<Vec3*>(at)) || fail("[x, y] or [x, y, z]");
    case FieldKind::Color:
      return readColor(v, *static_cast<Color*>(at)) || fail("[r, g, b] or [r, g, b, a]");
    case FieldKind::Sprite:
      if (!v.is_string()) return fail("a sprite name");
      static_cast<Sprite*>(at)->name = v.get<std::string>();
      return true;
    case FieldKind::Clip:
      if (!v.is_string()) return fail("a clip name");
      static_cast<AudioClip*>(at)->name = v.get<std::string>();
      return true;
    case FieldKind::ObjectRef: {
      Object* o = nullptr;
      if (!readObject(v, resolve, o, error)) return false;
      *static_cast<Ref<Object>*>(at) = Ref<Object>(o);
      return true;
    }
    case FieldKind::ComponentRef: {
      Handle h;
      if (!readComponent(v, f, resolve, h, error)) return false;
      RefAccess::set(*static_cast<RefBase*>(at), h);
      return true;
    }
    case FieldKind::FloatList:
      return readList<float>(v, *static_cast<std::vector<float>*>(at), [](const json& e, float& o) { return number(e, o); }, error);
    case FieldKind::IntList:
      return readList<int>(v, *static_cast<std::vector<int>*>(at), [](const json& e, int& o) {
        if (!e.is_number_integer()) return false;
        o = e.get<int>();
        return true;
      }, error);
    case FieldKind::StringList:
      return readList<std::string>(v, *static_cast<std::vector<std::string>*>(at), [](const json& e, std::string& o) {
        if (!e.is_string()) return false;
        o = e.get<std::string>();
        return true;
      }, error);
    case FieldKind::Vec2List:
      return readList<Vec2>(v, *static_cast<std::vector<Vec2>*>(at), readVec2, error);
    case FieldKind::SpriteList:
      return readList<Sprite>(v, *static_cast<std::vector<Sprite>*>(at), [](const json& e, Sprite& o) {
        if (!e.is_string()) return false;
        o.name = e.get<std::string>();
        return true;
      }, error);
    case FieldKind::ClipList:
      return readList<AudioClip>(v, *static_cast<std::vector<AudioClip>*>(at), [](const json& e, AudioClip& o) {
        if (!e.is_string()) return false;
        o.name = e.get<std::string>();
        return true;
      }, error);
    case FieldKind::ObjectRefList:
      return readList<Ref<Object>>(v, *static_cast<std::vector<Ref<Object>>*>(at), [&](const json& e, Ref<Object>& o) {
        Object* p = nullptr;
        if (!readObject(e, resolve, p, error)) return false;
        o = Ref<Object>(p);
        return true;
      }, error);
    case FieldKind::ComponentRefList: {
      // Every Ref<T> has RefBase's layout, so the list is written through RefBase.
      auto* list = static_cast<std::vector<Ref<Component>>*>(at);
      std::vector<Ref<Component>> items;
      if (!v.is_array()) return fail("a list");
      for (const json& e : v) {
        Handle h;
        if (!readComponent(e, f, resolve, h, error)) return false;
        Ref<Component> r;
        RefAccess::set(r, h);
        items.push_back(r);
      }
      *list = std::move(items);
      return true;
    }
    case FieldKind::Enum: {
      if (!v.is_string()) return fail("one of the names of this setting");
      for (std::size_t i = 0; i < f.enumNames.size(); ++i)
        if (f.enumNames[i] == v.get<std::string>()) {
          *static_cast<int*>(at) = static_cast<int>(i);
          return true;
        }
      error = "\"" + v.get<std::string>() + "\" is not one of:";
      for (const auto& n : f.enumNames) error += " " + n;
      return false;
    }
  }
  return fail("a value");
}

void copyFields(Component& dst, const Component& src, const std::function<Object*(Object*)>& remap) {
  assert(&dst.type() == &src.type());
  auto& s = const_cast<Component&>(src);
  for (const FieldInfo& f : src.type().fields) {
    void* to = f.address(dst);
    void* from = f.address(s);
    switch (f.kind) {
      case FieldKind::Bool: *static_cast<bool*>(to) = *static_cast<bool*>(from); break;
      case FieldKind::Int:
      case FieldKind::Enum: *static_cast<int*>(to) = *static_cast<int*>(from); break;
      case FieldKind::Float: *static_cast<float*>(to) = *static_cast<float*>(from); break;
      case FieldKind::String: *static_cast<std::string*>(to) = *static_cast<std::string*>(from); break;
      case FieldKind::Vec2: *static_cast<Vec2*>(to) = *static_cast<Vec2*>(from); break;
      case FieldKind::Vec3: *static_cast<Vec3*>(to) = *static_cast<Vec3*>(from); break;
      case FieldKind::Color: *static_cast<Color*>(to) = *static_cast<Color*>(from); break;
      case FieldKind::Sprite: *static_cast<Sprite*>(to) = *static_cast<Sprite*>(from); break;
      case FieldKind::Clip: *static_cast<AudioClip*>(to) = *static_cast<AudioClip*>(from); break;
      case FieldKind::ObjectRef:
        *static_cast<Ref<Object>*>(to) = Ref<Object>(remap(static_cast<Ref<Object>*>(from)->get()));
        break;
      case FieldKind::ComponentRef:
        RefAccess::set(*static_cast<RefBase*>(to), remapComponent(static_cast<RefBase*>(from)->handle(), remap));
        break;
      case FieldKind::FloatList: *static_cast<std::vector<float>*>(to) = *static_cast<std::vector<float>*>(from); break;
      case FieldKind::IntList: *static_cast<std::vector<int>*>(to) = *static_cast<std::vector<int>*>(from); break;
      case FieldKind::StringList:
        *static_cast<std::vector<std::string>*>(to) = *static_cast<std::vector<std::string>*>(from);
        break;
      case FieldKind::Vec2List: *static_cast<std::vector<Vec2>*>(to) = *static_cast<std::vector<Vec2>*>(from); break;
      case FieldKind::SpriteList:
        *static_cast<std::vector<Sprite>*>(to) = *static_cast<std::vector<Sprite>*>(from);
        break;
      case FieldKind::ClipList:
        *static_cast<std::vector<AudioClip>*>(to) = *static_cast<std::vector<AudioClip>*>(from);
        break;
      case FieldKind::ObjectRefList: {
        auto& out = *static_cast<std::vector<Ref<Object>>*>(to);
        out.clear();
        for (const auto& r : *static_cast<std::vector<Ref<Object>>*>(from)) out.emplace_back(r ? remap(r.get()) : nullptr);
        break;
      }
      case FieldKind::ComponentRefList: {
        auto& out = *static_cast<std::vector<Ref<Component>>*>(to);
        out.clear();
        for (const auto& r : *static_cast<std::vector<Ref<Component>>*>(from)) {
          Ref<Component> m;
          RefAccess::set(m, remapComponent(r.handle(), remap));
          out.push_back(m);
        }
        break;
      }
    }
  }
}

json dump(const Component& c) {
  json out = json::object();
  auto& s = const_cast<Component&>(c);
  for (const FieldInfo& f : c.type().fields) {
    void* at = f.address(s);
    json& v = out[f.name];
    switch (f.kind) {
      case FieldKind::Bool: v = *static_cast<bool*>(at); break;
      case FieldKind::Int: v = *static_cast<int*>(at); break;
      case FieldKind::Enum: {
        int i = *static_cast<int*>(at);
        v = i >= 0 && static_cast<std::size_t>(i) < f.enumNames.size() ? json(f.enumNames[static_cast<std::size_t>(i)]) : json(i);
        break;
      }
      case FieldKind::Float: v = *static_cast<float*>(at); break;
      case FieldKind::String: v = *static_cast<std::string*>(at); break;
      case FieldKind::Vec2: { auto p = *static_cast<Vec2*>(at); v = {p.x, p.y}; break; }
      case FieldKind::Vec3: { auto p = *static_cast<Vec3*>(at); v = {p.x, p.y, p.z}; break; }
      case FieldKind::Color: { auto p = *static_cast<Color*>(at); v = {p.r, p.g, p.b, p.a}; break; }
      case FieldKind::Sprite: v = static_cast<Sprite*>(at)->name; break;
      case FieldKind::Clip: v = static_cast<AudioClip*>(at)->name; break;
      case FieldKind::ObjectRef: v = refJson(static_cast<RefBase*>(at)->handle(), HandleKind::Object); break;
      case FieldKind::ComponentRef: v = refJson(static_cast<RefBase*>(at)->handle(), HandleKind::Component); break;
      case FieldKind::FloatList: v = *static_cast<std::vector<float>*>(at); break;
      case FieldKind::IntList: v = *static_cast<std::vector<int>*>(at); break;
      case FieldKind::StringList: v = *static_cast<std::vector<std::string>*>(at); break;
      case FieldKind::Vec2List: {
        v = json::array();
        for (Vec2 p : *static_cast<std::vector<Vec2>*>(at)) v.push_back({p.x, p.y});
        break;
      }
      case FieldKind::SpriteList: {
        v = json::array();
        for (const auto& e : *static_cast<std::vector<Sprite>*>(at)) v.push_back(e.name);
        break;
      }
      case FieldKind::ClipList: {
        v = json::array();
        for (const auto& e : *static_cast<std::vector<AudioClip>*>(at)) v.push_back(e.name);
        break;
      }
      case FieldKind::ObjectRefList: {
        v = json::array();
        for (const auto& r : *static_cast<std::vector<Ref<Object>>*>(at)) v.push_back(refJson(r.handle(), HandleKind::Object));
        break;
      }
      case FieldKind::ComponentRefList: {
        v = json::array();
        for (const auto& r : *static_cast<std::vector<Ref<Component>>*>(at)) v.push_back(refJson(r.handle(), HandleKind::Component));
        break;
      }
    }
  }
  return out;
}

}  // namespace reflect
}  // namespace sb
