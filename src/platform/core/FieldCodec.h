#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Assets.h"
#include "platform/core/FunctionRef.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace sb {

class Component;
class Object;

namespace reflect {

/// Resolves a reference written in content ("@template", "#path", "%scene object") to an
/// object; returns nullptr and fills `error` when it dangles. Like the two callbacks below it is
/// only borrowed for the call it is passed to.
using ObjectResolver = FunctionRef<Object*(const std::string& text, std::string& error)>;
/// Maps an object of the tree being copied to its copy; any other object maps to itself.
using Remap = FunctionRef<Object*(Object*)>;
/// The kinds of asset a field can name.
enum class AssetKind { Sprite, Clip };
/// Called for each asset name a field holds; `where` is "" for the field itself and "[i]" for
/// a list element. The visitor may clear a name it does not know.
using AssetVisitor = FunctionRef<void(AssetKind kind, std::string& name, const std::string& where)>;

}  // namespace reflect

/// How a field of C++ type M is read from content, copied into a clone and written to the
/// state dump. Every specialisation provides
///   kExpected    what a bad value is told it should be ("a number")
///   kHasRefs     whether copying must remap references into the copied tree
///   kHasAssets   whether the value names sprites or clips the loader should check
///   read(json, M&, resolve, error)   false on a bad value; `error` may stay empty, the field
///                                    then reports "expected <kExpected>"
///   copy(M& to, const M& from, remap)
///   write(const M&, json& out)
///   visitAssets(M&, visitor, where)
/// A new kind of field gets a specialisation here and every reflect() may use it at once.
template <class M>
struct FieldCodec {
  static_assert(sizeof(M) == 0, "this field type cannot be reflected: give it a FieldCodec");
};

namespace detail {

template <class M>
struct PlainCodec {
  static constexpr bool kHasRefs = false;
  static constexpr bool kHasAssets = false;
  static void copy(M& to, const M& from, const reflect::Remap&) { to = from; }
  static void visitAssets(M&, const reflect::AssetVisitor&, const std::string&) {}
};

// The parts of the reference and list codecs that need a whole Object or JSON value live in
// FieldCodec.cpp, so this header stays light for every .cpp that defines a reflect.
bool readObjectRef(const nlohmann::json& v, const reflect::ObjectResolver& resolve, Object*& out,
                   std::string& error);
bool readComponentRef(const nlohmann::json& v, const reflect::ObjectResolver& resolve,
                      bool (*accepts)(const Component&), Component*& out, std::string& error);
void writeObjectRef(const Object* o, nlohmann::json& out);
void writeComponentRef(const Component* c, nlohmann::json& out);
/// The component at c's place on the object c's object maps to (c itself when it is not
/// remapped), or nullptr when the copy has no component there.
Component* counterpartOf(Component& c, const reflect::Remap& remap);
/// Reads a JSON list element by element; the messages name the element that was wrong.
bool readList(const nlohmann::json& v, std::string& error,
              FunctionRef<bool(const nlohmann::json& element, std::string& error)> readElement);
void writeList(nlohmann::json& out, std::size_t count,
               FunctionRef<void(std::size_t i, nlohmann::json& element)> writeElement);

}  // namespace detail

// Plain values: read, written and copied as they are.
#define SB_PLAIN_FIELD_CODEC(Type, expected)                                                       \
  template <>                                                                                      \
  struct FieldCodec<Type> : detail::PlainCodec<Type> {                                             \
    static constexpr const char* kExpected = expected;                                             \
    static bool read(const nlohmann::json& v, Type& out, const reflect::ObjectResolver&, std::string&); \
    static void write(const Type& value, nlohmann::json& out);                                     \
  };
SB_PLAIN_FIELD_CODEC(bool, "true or false")
SB_PLAIN_FIELD_CODEC(int, "a whole number")
SB_PLAIN_FIELD_CODEC(float, "a number")
SB_PLAIN_FIELD_CODEC(std::string, "a string")
SB_PLAIN_FIELD_CODEC(Vec2, "[x, y]")
SB_PLAIN_FIELD_CODEC(Vec3, "[x, y] or [x, y, z]")
SB_PLAIN_FIELD_CODEC(Color, "[r, g, b] or [r, g, b, a]")
#undef SB_PLAIN_FIELD_CODEC

// Assets are named in content and checked against the catalogue by the loader.
template <>
struct FieldCodec<Sprite> : detail::PlainCodec<Sprite> {
  static constexpr const char* kExpected = "a sprite name";
  static constexpr bool kHasAssets = true;
  static bool read(const nlohmann::json& v, Sprite& out, const reflect::ObjectResolver&, std::string&);
  static void write(const Sprite& value, nlohmann::json& out);
  static void visitAssets(Sprite& s, const reflect::AssetVisitor& visit, const std::string& where) {
    visit(reflect::AssetKind::Sprite, s.name, where);
  }
};

template <>
struct FieldCodec<AudioClip> : detail::PlainCodec<AudioClip> {
  static constexpr const char* kExpected = "a clip name";
  static constexpr bool kHasAssets = true;
  static bool read(const nlohmann::json& v, AudioClip& out, const reflect::ObjectResolver&, std::string&);
  static void write(const AudioClip& value, nlohmann::json& out);
  static void visitAssets(AudioClip& c, const reflect::AssetVisitor& visit, const std::string& where) {
    visit(reflect::AssetKind::Clip, c.name, where);
  }
};

// An object reference: null or a content reference; a clone's copy points into the clone
// when the original pointed into the copied tree; dumped as the object's path.
template <>
struct FieldCodec<Ref<Object>> {
  static constexpr const char* kExpected = "a reference";
  static constexpr bool kHasRefs = true;
  static constexpr bool kHasAssets = false;
  static bool read(const nlohmann::json& v, Ref<Object>& out, const reflect::ObjectResolver& resolve,
                   std::string& error);
  static void copy(Ref<Object>& to, const Ref<Object>& from, const reflect::Remap& remap);
  static void write(const Ref<Object>& value, nlohmann::json& out);
  static void visitAssets(Ref<Object>&, const reflect::AssetVisitor&, const std::string&) {}
};

// A component reference names an object in content; the field takes that object's first
// component of class T (or derived from it).
template <class T>
struct FieldCodec<Ref<T>> {
  static_assert(std::is_base_of_v<Component, T>, "a Ref field names an Object or a Component class");
  static constexpr const char* kExpected = "a reference";
  static constexpr bool kHasRefs = true;
  static constexpr bool kHasAssets = false;
  static bool read(const nlohmann::json& v, Ref<T>& out, const reflect::ObjectResolver& resolve, std::string& error) {
    Component* c = nullptr;
    if (!detail::readComponentRef(v, resolve, &detail::isA<T>, c, error)) return false;
    out = Ref<T>(static_cast<T*>(c));
    return true;
  }
  static void copy(Ref<T>& to, const Ref<T>& from, const reflect::Remap& remap) {
    T* c = from.get();
    to = c ? Ref<T>(dynamic_cast<T*>(detail::counterpartOf(*c, remap))) : Ref<T>();
  }
  static void write(const Ref<T>& value, nlohmann::json& out) { detail::writeComponentRef(value.get(), out); }
  static void visitAssets(Ref<T>&, const reflect::AssetVisitor&, const std::string&) {}
};

// A list of any reflectable element; read whole or not at all.
template <class E>
struct FieldCodec<std::vector<E>> {
  using Element = FieldCodec<E>;
  static constexpr const char* kExpected = "a list";
  static constexpr bool kHasRefs = Element::kHasRefs;
  static constexpr bool kHasAssets = Element::kHasAssets;
  static bool read(const nlohmann::json& v, std::vector<E>& out, const reflect::ObjectResolver& resolve,
                   std::string& error) {
    std::vector<E> items;
    const bool ok = detail::readList(v, error, [&](const nlohmann::json& e, std::string& elementError) {
      E item{};
      if (!Element::read(e, item, resolve, elementError)) return false;
      items.push_back(std::move(item));
      return true;
    });
    if (ok) out = std::move(items);
    return ok;
  }
  static void copy(std::vector<E>& to, const std::vector<E>& from, const reflect::Remap& remap) {
    if constexpr (!kHasRefs) {
      to = from;
    } else {
      to.resize(from.size());
      for (std::size_t i = 0; i < from.size(); ++i) Element::copy(to[i], from[i], remap);
    }
  }
  static void write(const std::vector<E>& value, nlohmann::json& out) {
    detail::writeList(out, value.size(), [&value](std::size_t i, nlohmann::json& e) { Element::write(value[i], e); });
  }
  static void visitAssets(std::vector<E>& value, const reflect::AssetVisitor& visit, const std::string& where) {
    if constexpr (kHasAssets)
      for (std::size_t i = 0; i < value.size(); ++i)
        Element::visitAssets(value[i], visit, where + "[" + std::to_string(i) + "]");
  }
};

}  // namespace sb
