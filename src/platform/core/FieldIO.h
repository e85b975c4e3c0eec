#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"

namespace sb {

/// Loads, copies and dumps reflected fields.
namespace reflect {

/// False with a message in `error` when a number in `value` is past what a float holds or
/// outside the field's declared range. The loader asks before it reads a value.
bool checkRange(const FieldInfo& f, const nlohmann::json& value, std::string& error);
/// Sets field f of c from JSON; false with a message in `error` when the value does not fit
/// (the field then keeps its value).
bool load(Component& c, const FieldInfo& f, const nlohmann::json& value, const ObjectResolver& resolve,
          std::string& error);
/// Copies every reflected field from src to dst (same class), mapping references through `remap`.
void copyFields(Component& dst, const Component& src, const Remap& remap);
/// Writes every reflected field of c as JSON (references as object paths).
nlohmann::json dump(const Component& c);

}  // namespace reflect
}  // namespace sb
