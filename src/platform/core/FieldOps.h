#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldCodec.h"

namespace sb {

class Component;

/// A value read for a field and not stored yet: the loader may look at its asset names (and
/// clear or refuse unknown ones) before it goes into the component.
class ParsedField {
 public:
  virtual ~ParsedField() = default;
  /// Shows the visitor every sprite and clip name the value holds.
  virtual void visitAssets(const reflect::AssetVisitor& visit) = 0;
  /// Stores the value in the field of c (a component of the field's class).
  virtual void assignTo(Component& c) = 0;
};

/// The typed operations behind one reflected field. Made by Fields<T>::add for the member
/// itself, so every read and write goes through the member's own C++ type.
class FieldOps {
 public:
  virtual ~FieldOps() = default;
  /// Reads a value for the field from JSON without touching any component; nullptr and a
  /// message in `error` when it does not fit.
  virtual std::unique_ptr<ParsedField> parse(const nlohmann::json& value, const reflect::ObjectResolver& resolve,
                                             std::string& error) const = 0;
  /// Copies the field from src to dst (same class), remapping references into a copied tree.
  virtual void copy(Component& dst, const Component& src, const reflect::Remap& remap) const = 0;
  /// Writes the field as JSON (references as object paths).
  virtual void dump(const Component& c, nlohmann::json& out) const = 0;
  /// False when the field can hold no asset name (the loader need not look).
  virtual bool hasAssets() const = 0;
  /// True when the field is a reference (or a list of them): its value only means something in
  /// the scene it was taken from.
  virtual bool hasRefs() const = 0;
  /// Whether the field holds the same value in a and b (both of the field's class); a cheap
  /// comparison, so a copy can be told from its template without dumping either.
  virtual bool equal(const Component& a, const Component& b) const = 0;
};

namespace detail {

// A parsed value of type V bound for the member `member` of T.
template <class T, class V, class Visit>
class ParsedMember final : public ParsedField {
 public:
  ParsedMember(V value, V T::*member) : value_(std::move(value)), member_(member) {}
  void visitAssets(const reflect::AssetVisitor& visit) override { Visit::visitAssets(value_, visit, ""); }
  void assignTo(Component& c) override { static_cast<T&>(c).*member_ = std::move(value_); }

 private:
  V value_;
  V T::*member_;
};

// Enums name no assets.
struct NoAssets {
  template <class V>
  static void visitAssets(V&, const reflect::AssetVisitor&, const std::string&) {}
};

template <class T, class M>
class MemberField final : public FieldOps {
 public:
  explicit MemberField(M T::*member) : member_(member) {}
  std::unique_ptr<ParsedField> parse(const nlohmann::json& value, const reflect::ObjectResolver& resolve,
                                     std::string& error) const override {
    M parsed{};
    if (!FieldCodec<M>::read(value, parsed, resolve, error)) {
      if (error.empty()) error = std::string("expected ") + FieldCodec<M>::kExpected;
      return nullptr;
    }
    return std::make_unique<ParsedMember<T, M, FieldCodec<M>>>(std::move(parsed), member_);
  }
  void copy(Component& dst, const Component& src, const reflect::Remap& remap) const override {
    FieldCodec<M>::copy(static_cast<T&>(dst).*member_, static_cast<const T&>(src).*member_, remap);
  }
  void dump(const Component& c, nlohmann::json& out) const override {
    FieldCodec<M>::write(static_cast<const T&>(c).*member_, out);
  }
  bool hasAssets() const override { return FieldCodec<M>::kHasAssets; }
  bool hasRefs() const override { return FieldCodec<M>::kHasRefs; }
  bool equal(const Component& a, const Component& b) const override {
    return static_cast<const T&>(a).*member_ == static_cast<const T&>(b).*member_;
  }

 private:
  M T::*member_;
};

// Enum values are named in content; the names are given in the order of the values 0, 1, 2...
bool readEnumIndex(const nlohmann::json& value, const std::vector<std::string>& names, std::size_t& index,
                   std::string& error);
void writeEnumIndex(long long index, const std::vector<std::string>& names, nlohmann::json& out);

template <class T, class E>
class EnumField final : public FieldOps {
 public:
  EnumField(E T::*member, std::vector<std::string> names) : member_(member), names_(std::move(names)) {}
  std::unique_ptr<ParsedField> parse(const nlohmann::json& value, const reflect::ObjectResolver&,
                                     std::string& error) const override {
    std::size_t index = 0;
    if (!readEnumIndex(value, names_, index, error)) return nullptr;
    return std::make_unique<ParsedMember<T, E, NoAssets>>(static_cast<E>(index), member_);
  }
  void copy(Component& dst, const Component& src, const reflect::Remap&) const override {
    static_cast<T&>(dst).*member_ = static_cast<const T&>(src).*member_;
  }
  void dump(const Component& c, nlohmann::json& out) const override {
    writeEnumIndex(static_cast<long long>(static_cast<const T&>(c).*member_), names_, out);
  }
  bool hasAssets() const override { return false; }
  bool hasRefs() const override { return false; }
  bool equal(const Component& a, const Component& b) const override {
    return static_cast<const T&>(a).*member_ == static_cast<const T&>(b).*member_;
  }

 private:
  E T::*member_;
  std::vector<std::string> names_;
};

// A parsed value of type V bound for a field written through a setter.
template <class T, class V, class Set>
class ParsedAccessor final : public ParsedField {
 public:
  ParsedAccessor(V value, const Set& set) : value_(std::move(value)), set_(set) {}
  void visitAssets(const reflect::AssetVisitor& visit) override { FieldCodec<V>::visitAssets(value_, visit, ""); }
  void assignTo(Component& c) override { set_(static_cast<T&>(c), std::move(value_)); }

 private:
  V value_;
  Set set_;
};

// A field of type M that T keeps elsewhere (in a part it owns): read with get(const T&) and
// written with set(T&, M). Content, clones and the dump see it as they see a member.
template <class T, class M, class Get, class Set>
class AccessorField final : public FieldOps {
 public:
  AccessorField(Get get, Set set) : get_(std::move(get)), set_(std::move(set)) {}
  std::unique_ptr<ParsedField> parse(const nlohmann::json& value, const reflect::ObjectResolver& resolve,
                                     std::string& error) const override {
    M parsed{};
    if (!FieldCodec<M>::read(value, parsed, resolve, error)) {
      if (error.empty()) error = std::string("expected ") + FieldCodec<M>::kExpected;
      return nullptr;
    }
    return std::make_unique<ParsedAccessor<T, M, Set>>(std::move(parsed), set_);
  }
  void copy(Component& dst, const Component& src, const reflect::Remap& remap) const override {
    M value{};
    FieldCodec<M>::copy(value, get_(static_cast<const T&>(src)), remap);
    set_(static_cast<T&>(dst), std::move(value));
  }
  void dump(const Component& c, nlohmann::json& out) const override {
    FieldCodec<M>::write(get_(static_cast<const T&>(c)), out);
  }
  bool hasAssets() const override { return FieldCodec<M>::kHasAssets; }
  bool hasRefs() const override { return FieldCodec<M>::kHasRefs; }
  bool equal(const Component& a, const Component& b) const override {
    return get_(static_cast<const T&>(a)) == get_(static_cast<const T&>(b));
  }

 private:
  Get get_;
  Set set_;
};

}  // namespace detail
}  // namespace sb
