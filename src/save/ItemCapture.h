#pragma once
#include <nlohmann/json_fwd.hpp>

namespace sb {
class Object;
}

namespace save {

/// The state of one spawned item (its root, a copy of `original`): what makes it differ from a
/// fresh copy of its template, object by object (poses, active flags, velocities, reflected
/// fields that changed, components and objects it lost). A frozen item is written as it would
/// be unfrozen, with "frozen": true, so loading freezes it again over the right values.
nlohmann::json captureItem(const sb::Object& root, const sb::Object& original);

}  // namespace save
