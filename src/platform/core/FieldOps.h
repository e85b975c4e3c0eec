#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldCodec.h"

namespace sb {

class Component;

/// The typed operations behind one reflected field. Made by Fields<T>::add for the member
/// itself, so every read and write goes through the member's own C++ type.
class FieldOps {
 public:
  virtual ~FieldOps() = default;
  /// Sets the field from JSON; a bad value leaves the field as it was and says why in `error`.
  virtual bool load(Component& c, const nlohmann::json& value, const reflect::ObjectResolver& resolve,
                    std::string& error) const = 0;
  /// Copies the field from src to dst (same class), remapping references into a copied tree.
  virtual void copy(Component& dst, const Component& src, const reflect::Remap& remap) const = 0;
  /// Writes the field as JSON (references as object paths).
  virtual void dump(const Component& c, nlohmann::json& out) const = 0;
  /// Shows the visitor every sprite and clip name the field holds.
  virtual void visitAssets(Component& c, const reflect::AssetVisitor& visit) const = 0;
  /// False when the field can hold no asset name (the loader skips it).
  virtual bool hasAssets() const = 0;
};

namespace detail {

template <class T, class M>
class MemberField final : public FieldOps {
 public:
  explicit MemberField(M T::*member) : member_(member) {}
  bool load(Component& c, const nlohmann::json& value, const reflect::ObjectResolver& resolve,
            std::string& error) const override {
    M parsed{};
    if (!FieldCodec<M>::read(value, parsed, resolve, error)) {
      if (error.empty()) error = std::string("expected ") + FieldCodec<M>::kExpected;
      return false;
    }
    self(c).*member_ = std::move(parsed);
    return true;
  }
  void copy(Component& dst, const Component& src, const reflect::Remap& remap) const override {
    FieldCodec<M>::copy(self(dst).*member_, self(src).*member_, remap);
  }
  void dump(const Component& c, nlohmann::json& out) const override { FieldCodec<M>::write(self(c).*member_, out); }
  void visitAssets(Component& c, const reflect::AssetVisitor& visit) const override {
    FieldCodec<M>::visitAssets(self(c).*member_, visit, "");
  }
  bool hasAssets() const override { return FieldCodec<M>::kHasAssets; }

 private:
  static T& self(Component& c) { return static_cast<T&>(c); }
  static const T& self(const Component& c) { return static_cast<const T&>(c); }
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
  bool load(Component& c, const nlohmann::json& value, const reflect::ObjectResolver&,
            std::string& error) const override {
    std::size_t index = 0;
    if (!readEnumIndex(value, names_, index, error)) return false;
    static_cast<T&>(c).*member_ = static_cast<E>(index);
    return true;
  }
  void copy(Component& dst, const Component& src, const reflect::Remap&) const override {
    static_cast<T&>(dst).*member_ = static_cast<const T&>(src).*member_;
  }
  void dump(const Component& c, nlohmann::json& out) const override {
    writeEnumIndex(static_cast<long long>(static_cast<const T&>(c).*member_), names_, out);
  }
  void visitAssets(Component&, const reflect::AssetVisitor&) const override {}
  bool hasAssets() const override { return false; }

 private:
  E T::*member_;
  std::vector<std::string> names_;
};

}  // namespace detail
}  // namespace sb
